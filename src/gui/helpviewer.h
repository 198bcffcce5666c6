// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

// The window that shows the help topics: a page with its links, back and forward, the
// contents page, and a search over the text of every topic.
class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget *parent = nullptr);

    QToolButton *ContentsBtn = nullptr;
    QToolButton *BackBtn = nullptr;
    QToolButton *ForwardBtn = nullptr;
    QLineEdit *SearchEdit = nullptr;
    QToolButton *SearchBtn = nullptr;
    QListWidget *SearchResults = nullptr;
    QTextBrowser *TopicView = nullptr;

    // Shows the topic over owner, in the one viewer of the program (made on first use).
    static THelpViewer *Open(int context, QWidget *owner);
    // The viewer, or null while none is open.
    static THelpViewer *Current();

    // Shows the topic of the context number; an unknown number shows the contents page.
    void ShowContext(int context);
    void ShowPage(const QUrl &url);
    // The page shown now, as qrc:/help/<page>.
    QString CurrentPage() const;

    struct Hit {
        QString page;  // qrc:/help/<page>
        QString title; // the page's title
    };
    // Topics whose text holds every word of the query (case ignored), in contents order.
    static QList<Hit> Search(const QString &query);

    // Runs the search in SearchEdit and lists the hits; the first one is shown.
    void SearchBtnClick();

private:
    void showHit(int row);
    // A line in the search list that tells what to do; it cannot be chosen.
    void showHint(const QString &text);
    void placeOver(QWidget *owner);
    void updateTitle();
};
