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
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shows help topics in one shared window and searches their text. Open makes or reuses the window
// kept in theViewer, ShowContext turns a number into a page URL, and ShowPage loads it into
// TopicView, falling back on the contents page for an unknown number. A search runs over an index
// of plain page text built at the first search; its hits fill the list, and choosing a row leads
// through showHit back to ShowPage. Style sheets get colours from the palette added as they load.
QColor mixed(const QColor &a, const QColor &b, qreal share)
{
    // A straight blend of each channel: share 0 gives a, 1 gives b. White mixed with black at 0.14
    // gives 1 + (0 - 1) * 0.14 = 0.86 in red, green and blue.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share, a.greenF() + (b.greenF() - a.greenF()) * share,
                            a.blueF() + (b.blueF() - a.blueF()) * share);
}

// The pages' style sheet with its colours taken from the palette, so that a dark desktop shows
// headings and tables as plainly as a light one.
QString paletteRules(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    // Lightness runs from 0 to 255, so a background in the lower half counts as dark and gets the
    // paler heading colours.
    const bool dark = base.lightness() < 128;
    // All markers are filled by one arg call, so %1 can stand in several rules while the text
    // colour is passed once. The arguments must keep the order of the numbers.
    return QStringLiteral("\nbody { color: %1; }\n"
                          "h1 { color: %2; }\n"
                          "h2 { color: %3; }\n"
                          "table.fields th { background-color: %4; color: %1; }\n"
                          "table.fields td { border-bottom: 1px solid %5; }\n"
                          "p.note { background-color: %6; color: %1; }\n"
                          "p.nav { color: %7; }\n")
        .arg(text.name(), dark ? QStringLiteral("#ff8a80") : QStringLiteral("#7a1010"),
             mixed(text, dark ? QColor(0x90, 0xb8, 0xe8) : QColor(0x30, 0x3a, 0x48), 0.7).name(),
             mixed(base, text, 0.14).name(), mixed(base, text, 0.3).name(),
             mixed(base, QColor(0xff, 0xc1, 0x07), dark ? 0.22 : 0.16).name(),
             palette.color(QPalette::PlaceholderText).name());
}

class TopicBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        // The palette's rules go after the sheet's own, because of two rules of equal weight the
        // later one wins. A sheet that could not be loaded is passed on as it is, without added
        // colours.
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::StyleSheetResource && resource.isValid())
            return QString::fromUtf8(resource.toByteArray()) + paletteRules(palette());
        return resource;
    }
};

// Becomes null by itself when the window that owns the viewer is deleted and takes the viewer with
// it; the next Open then makes a new one. Closing the viewer only hides it, so its page and
// history are still there when it is opened again.
QPointer<THelpViewer> theViewer;

struct IndexedPage {
    // The full qrc URL, not the bare file name, so it can go to ShowPage unchanged.
    QString page;
    QString title;
    QString text; // plain text, lower case
};

// Every topic, read once: the contents page first, then the numbered topics, then the rest.
const QList<IndexedPage> &index()
{
    // Runs once, at the first search, so the titles stay in the language in use at that moment.
    static const QList<IndexedPage> pages = [] {
        QStringList names;
        for (const HelpTopics::Topic &t : HelpTopics::Table())
            names << QString::fromLatin1(t.page);
        const QStringList all =
            QDir(HelpTopics::ResourceFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        // Pages reached only by links have no row in the table; they are added here in name order,
        // and no page is listed twice.
        for (const QString &name : all)
            if (!names.contains(name))
                names << name;
        QList<IndexedPage> list;
        for (const QString &name : names) {
            QFile file(HelpTopics::ResourceFolder() + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // A document that is never shown serves to strip the markup, so a search cannot match
            // tags or attributes.
            QTextDocument doc;
            doc.setHtml(QString::fromUtf8(file.readAll()));
            const QString url = HelpTopics::UrlOf(name);
            const QString title = HelpTopics::TitleOf(url);
            // The table's title comes first because it is translated; a page without a row there
            // falls back on its own title.
            list.append({url, title.isEmpty() ? doc.metaInformation(QTextDocument::DocumentTitle) : title,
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
    // Escaped so that signs such as "." or "(" in a query stand for themselves and cannot change
    // or break the pattern.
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

// The Qt::Window flag gives it a frame of its own although it has a parent; the parent still
// decides how long it lives.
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
    TopicView = new TopicBrowser(this);
    TopicView->setObjectName(QStringLiteral("TopicView"));
    TopicView->setOpenLinks(true);
    // Links between the resource pages are followed inside the viewer; links to outside addresses
    // are not handed to the desktop.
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
    findLabel->setWordWrap(true);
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
    // When the window grows, the extra width goes to the page and the search side keeps its own.
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    // Sizes are counted in characters so that they follow the user's font. The two panes take 38 +
    // 90 = 128 of the 132 widths, which leaves a little for the margins and the splitter handle.
    const QFontMetrics fm(font());
    side->setMinimumWidth(fm.averageCharWidth() * 30);
    split->setSizes({fm.averageCharWidth() * 38, fm.averageCharWidth() * 90});
    resize(fm.averageCharWidth() * 132, fm.height() * 40);

    connect(ContentsBtn, &QToolButton::clicked, this, [this] { ShowContext(HelpTopics::Contents); });
    connect(BackBtn, &QToolButton::clicked, TopicView, &QTextBrowser::backward);
    connect(ForwardBtn, &QToolButton::clicked, TopicView, &QTextBrowser::forward);
    connect(TopicView, &QTextBrowser::backwardAvailable, BackBtn, &QToolButton::setEnabled);
    connect(TopicView, &QTextBrowser::forwardAvailable, ForwardBtn, &QToolButton::setEnabled);
    // Links, Back and Forward change the page without passing through ShowPage, so the title
    // follows this signal too.
    connect(TopicView, &QTextBrowser::sourceChanged, this, &THelpViewer::updateTitle);
    connect(SearchBtn, &QToolButton::clicked, this, &THelpViewer::SearchBtnClick);
    connect(SearchEdit, &QLineEdit::returnPressed, this, &THelpViewer::SearchBtnClick);
    connect(SearchResults, &QListWidget::currentRowChanged, this, &THelpViewer::showHit);
    // The history signals speak up only once pages are loaded, so the buttons start disabled.
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);

    // A window of its own, closed the way such windows are.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *close = new QShortcut(keys, this);
        close->setContext(Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    showHint(tr("Type words above and press Enter: the topics that hold all of them are listed here."));
}

void THelpViewer::showHint(const QString &text)
{
    // Signals are held back so that emptying the list does not call showHit for rows on their way
    // out.
    SearchResults->blockSignals(true);
    SearchResults->clear();
    auto *hint = new QListWidgetItem(text, SearchResults);
    // Enabled but not selectable, so the line reads as text and cannot be picked like a hit.
    hint->setFlags(Qt::ItemIsEnabled);
    hint->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    SearchResults->setWordWrap(true);
    SearchResults->blockSignals(false);
}

void THelpViewer::placeOver(QWidget *owner)
{
    // Over the window it was asked from, not at a corner of the screen; kept on that screen.
    QWidget *over = owner ? owner->window() : nullptr;
    // Without a visible window to centre on, the size and place are left to the system.
    if (!over || !over->isVisible())
        return;
    QRect frame(QPoint(), size());
    if (const QScreen *screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        // On a screen with 1000 usable pixels of height the viewer gets at most 900.
        frame.setSize(frame.size().boundedTo(room.size() * 0.9));
        resize(frame.size());
        frame.moveCenter(over->frameGeometry().center());
        // Centring on a window near the edge could push the viewer off the screen. With 1000
        // pixels of room from 0 and a frame 800 wide, left stays between 0 and 199. The qMax keeps
        // the upper limit from falling below the lower one, as qBound requires.
        frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())));
        frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height())));
    } else {
        frame.moveCenter(over->frameGeometry().center());
    }
    move(frame.topLeft());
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
        theViewer->placeOver(owner);
    } else if (theViewer->parentWidget() != owner) {
        // Changing the parent hides the window and may move it, so its place is saved here and put
        // back, and Open shows it again below. The new parent also takes over its lifetime.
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
    // Asking for the page already shown loads it afresh rather than setting the same source again.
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
    // Without this return a blank query would leave no pattern to fail, and every page would count
    // as a hit.
    if (words.isEmpty())
        return hits;
    // Built once per search and then tried on each page.
    QList<QRegularExpression> patterns;
    for (const QString &w : words)
        patterns.append(wordPattern(w));
    // Each word may be found in the text or in the title, so one page can match with its words
    // split between the two. Hits keep the order of the index.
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
    if (hits.isEmpty()) {
        showHint(SearchEdit->text().trimmed().isEmpty() ? tr("Type the words to find in the box above.")
                                                        : tr("No topic holds all of these words."));
        return;
    }
    // Held back while the list is refilled, so that showHit runs for the chosen row only and not
    // for rows still being changed.
    SearchResults->blockSignals(true);
    SearchResults->clear();
    for (const Hit &h : hits) {
        auto *item = new QListWidgetItem(h.title, SearchResults);
        // showHit opens what is stored here; a hint line has nothing stored and is passed over by
        // that.
        item->setData(Qt::UserRole, h.page);
    }
    SearchResults->blockSignals(false);
    // Signals are on again by now, so choosing the first row is what shows the first hit.
    SearchResults->setCurrentRow(0);
}

void THelpViewer::showHit(int row)
{
    QListWidgetItem *item = SearchResults->item(row);
    // The row is -1 when the list has no current item, and then there is no item to show.
    if (!item || item->data(Qt::UserRole).toString().isEmpty())
        return;
    ShowPage(QUrl(item->data(Qt::UserRole).toString()));
    // Mark the first place where the first word searched for matches.
    const QString first = SearchEdit->text().simplified().section(u' ', 0, 0);
    // The search for the mark runs forward from the cursor, so it must start at the top of the
    // page just loaded. If the word stands only in the title, nothing is marked.
    TopicView->moveCursor(QTextCursor::Start);
    if (!first.isEmpty())
        TopicView->find(wordPattern(first));
}

void THelpViewer::updateTitle()
{
    // Tries the translated title from the table, then the page's own, and last the viewer's plain
    // title.
    QString title = HelpTopics::TitleOf(CurrentPage());
    if (title.isEmpty())
        title = TopicView->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Velmar Help") : tr("%1 - Velmar Help").arg(title));
}
