// SPDX-License-Identifier: MIT
// The yardstick of the start-up benchmark: a bare Qt program with what the frame has (a main
// window, an MDI area, ten menus, a tool bar and a status bar) and nothing else.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QMdiArea(&window));
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    for (int m = 0; m < 10; ++m) {
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Menu &%1").arg(m));
        for (int i = 0; i < 6; ++i) {
            QAction *a = menu->addAction(QStringLiteral("Item %1.%2").arg(m).arg(i));
            if (i == 0)
                tools->addAction(a);
        }
    }
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Ready"), &window));
    window.showMaximized();
    return app.exec();
}
