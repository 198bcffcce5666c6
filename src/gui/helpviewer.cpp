// SPDX-License-Identifier: MIT
#include "helpviewer.h"

#include "helptopics.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<THelpViewer> theViewer;

struct IndexedPage {
    QString page;
    QString title;
    QString text; // plain text, lower case
};

// Every topic, read once: the contents page first, then the numbered topics, then the rest.
const QList<IndexedPage> &index()
{
    static const QList<IndexedPage> pages = [] {
        QStringList names;
        for (const HelpTopics::Topic &t : HelpTopics::Table())
            names << QString::fromLatin1(t.page);
        const QStringList all =
            QDir(HelpTopics::ResourceFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        for (const QString &name : all)
            if (!names.contains(name))
                names << name;
        QList<IndexedPage> list;
        for (const QString &name : names) {
            QFile file(HelpTopics::ResourceFolder() + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QTextDocument doc;
            doc.setHtml(QString::fromUtf8(file.readAll()));
            list.append({HelpTopics::UrlOf(name), doc.metaInformation(QTextDocument::DocumentTitle),
                         doc.toPlainText().toLower()});
        }
        return list;
    }();
    return pages;
}

// A word of the query matches the start of a word of the page ("sign" finds "signs"); a short one
// only a whole word, so "com" finds "COM port" but not "composes".
QRegularExpression wordPattern(const QString &word)
{
    const QString w = QRegularExpression::escape(word);
    return QRegularExpression(
        word.size() <= 3 ? QStringLiteral("\\b%1\\b").arg(w) : QStringLiteral("\\b%1").arg(w),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

THelpViewer::THelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Velmar Help"));

    ContentsBtn = toolButton(this, "ContentsBtn", tr("&Contents"), QStyle::SP_DirHomeIcon);
    BackBtn = toolButton(this, "BackBtn", tr("&Back"), QStyle::SP_ArrowBack);
    ForwardBtn = toolButton(this, "ForwardBtn", tr("&Forward"), QStyle::SP_ArrowForward);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setPlaceholderText(tr("Words to find"));
    SearchEdit->setClearButtonEnabled(true);
    SearchBtn = toolButton(this, "SearchBtn", tr("&Search"), QStyle::SP_FileDialogContentsView);
    SearchResults = new QListWidget(this);
    SearchResults->setObjectName(QStringLiteral("SearchResults"));
    TopicView = new QTextBrowser(this);
    TopicView->setObjectName(QStringLiteral("TopicView"));
    TopicView->setOpenLinks(true);
    TopicView->setOpenExternalLinks(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(ContentsBtn);
    bar->addWidget(BackBtn);
    bar->addWidget(ForwardBtn);
    bar->addStretch(1);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *findLabel = new QLabel(tr("Find topics with the words:"), side);
    findLabel->setBuddy(SearchEdit);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(SearchEdit, 1);
    findRow->addWidget(SearchBtn);
    sideLayout->addWidget(findLabel);
    sideLayout->addLayout(findRow);
    sideLayout->addWidget(SearchResults, 1);

    auto *split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(TopicView);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    const QFontMetrics fm(font());
    side->setMinimumWidth(fm.averageCharWidth() * 30);
    split->setSizes({fm.averageCharWidth() * 38, fm.averageCharWidth() * 90});
    resize(fm.averageCharWidth() * 132, fm.height() * 40);

    connect(ContentsBtn, &QToolButton::clicked, this, [this] { ShowContext(HelpTopics::Contents); });
    connect(BackBtn, &QToolButton::clicked, TopicView, &QTextBrowser::backward);
    connect(ForwardBtn, &QToolButton::clicked, TopicView, &QTextBrowser::forward);
    connect(TopicView, &QTextBrowser::backwardAvailable, BackBtn, &QToolButton::setEnabled);
    connect(TopicView, &QTextBrowser::forwardAvailable, ForwardBtn, &QToolButton::setEnabled);
    connect(TopicView, &QTextBrowser::sourceChanged, this, &THelpViewer::updateTitle);
    connect(SearchBtn, &QToolButton::clicked, this, &THelpViewer::SearchBtnClick);
    connect(SearchEdit, &QLineEdit::returnPressed, this, &THelpViewer::SearchBtnClick);
    connect(SearchResults, &QListWidget::currentRowChanged, this, &THelpViewer::showHit);
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);
}

THelpViewer *THelpViewer::Current()
{
    return theViewer;
}

THelpViewer *THelpViewer::Open(int context, QWidget *owner)
{
    if (owner == theViewer)
        owner = theViewer->parentWidget();
    if (!theViewer) {
        theViewer = new THelpViewer(owner);
    } else if (theViewer->parentWidget() != owner) {
        const QRect geometry = theViewer->geometry();
        theViewer->setParent(owner, Qt::Window);
        theViewer->setGeometry(geometry);
    }
    theViewer->ShowContext(context);
    theViewer->show();
    theViewer->raise();
    theViewer->activateWindow();
    return theViewer;
}

void THelpViewer::ShowContext(int context)
{
    QString page = HelpTopics::PageOf(context);
    if (page.isEmpty())
        page = HelpTopics::PageOf(HelpTopics::Contents);
    ShowPage(QUrl(page));
}

void THelpViewer::ShowPage(const QUrl &url)
{
    if (TopicView->source() == url)
        TopicView->reload();
    else
        TopicView->setSource(url);
    updateTitle();
}

QString THelpViewer::CurrentPage() const
{
    return TopicView->source().toString();
}

QList<THelpViewer::Hit> THelpViewer::Search(const QString &query)
{
    const QStringList words =
        query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<Hit> hits;
    if (words.isEmpty())
        return hits;
    QList<QRegularExpression> patterns;
    for (const QString &w : words)
        patterns.append(wordPattern(w));
    for (const IndexedPage &p : index()) {
        bool all = true;
        for (const QRegularExpression &re : patterns)
            all = all && (p.text.contains(re) || p.title.toLower().contains(re));
        if (all)
            hits.append({p.page, p.title});
    }
    return hits;
}

void THelpViewer::SearchBtnClick()
{
    const QList<Hit> hits = Search(SearchEdit->text());
    SearchResults->blockSignals(true);
    SearchResults->clear();
    for (const Hit &h : hits) {
        auto *item = new QListWidgetItem(h.title, SearchResults);
        item->setData(Qt::UserRole, h.page);
    }
    SearchResults->blockSignals(false);
    if (hits.isEmpty())
        SearchResults->addItem(tr("No topic holds all of these words."));
    else
        SearchResults->setCurrentRow(0);
}

void THelpViewer::showHit(int row)
{
    QListWidgetItem *item = SearchResults->item(row);
    if (!item || item->data(Qt::UserRole).toString().isEmpty())
        return;
    ShowPage(QUrl(item->data(Qt::UserRole).toString()));
    // Mark the first place where the first word searched for matches.
    const QString first = SearchEdit->text().simplified().section(u' ', 0, 0);
    TopicView->moveCursor(QTextCursor::Start);
    if (!first.isEmpty())
        TopicView->find(wordPattern(first));
}

void THelpViewer::updateTitle()
{
    const QString title = TopicView->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Velmar Help") : tr("Velmar Help - %1").arg(title));
}
