// SPDX-License-Identifier: MIT
#include "comdlg.h"

#include "comm/ipaddressedit.h"
#include "core/iplist.h"
#include "core/settings.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>

// Lets the user choose the route, the serial speed and the IP addresses kept in ZarnGlob.
// CommunicationsSetup runs the dialog; showing it loads the controls through FormActivate, and
// UpdateControls then follows port clicks and list selection. Add and Delete change
// ZarnGlob::IPList directly and keep the list box in step, row for row. On OK, done stores port
// and speed before exec returns, and only then is the settings file written.
Forms::Instance<TComDlg> ComDlg;

namespace {
// Also the id of the first item after the COM ports: ids 0 to 7 are COM1 to COM8, 8 is the network
// printer and 9 the IP list.
constexpr int SerialPortCount = 8;

// Fills the box column by column, rounding the rows up: ten ports in two columns give (10 + 1) / 2
// = 5 rows, so id 7 (COM8) lands in row 2 of column 1. Each button's id is its place in items,
// which the index methods depend on. The box needs its object name beforehand, since the buttons'
// names are built from it.
QButtonGroup *radioItems(QGroupBox *box, const QStringList &items, int columns)
{
    auto *group = new QButtonGroup(box);
    auto *grid = new QGridLayout(box);
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(box->objectName()).arg(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return group;
}

void selectItem(QButtonGroup *group, int index)
{
    if (QAbstractButton *b = group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item for this value: none is chosen.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch around
    // this loop. Afterwards checkedId() gives -1.
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}
} // namespace

TComDlg::TComDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ComDlg"));
    setWindowTitle(tr("Communications Setup"));

    RadioGroup1 = new QGroupBox(tr("Comm Port"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    QStringList ports;
    for (int n = 1; n <= SerialPortCount; ++n)
        ports << tr("COM%1:").arg(n);
    ports << tr("Network Printer") << tr("IP: (Use List Below)");
    m_ports = radioItems(RadioGroup1, ports, 2);

    RadioGroup2 = new QGroupBox(tr("Baud Rate"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    QStringList bauds;
    for (int rate : ZarnGlob::BaudRates)
        bauds << QString::number(rate);
    m_bauds = radioItems(RadioGroup2, bauds, 2);

    PrinterGroup = new QGroupBox(tr("Network Printer"), this);
    PrinterGroup->setObjectName(QStringLiteral("PrinterGroup"));
    RouteNote = new QLabel(tr("The message is printed on the network printers chosen when it is sent."),
                           PrinterGroup);
    RouteNote->setObjectName(QStringLiteral("RouteNote"));
    RouteNote->setWordWrap(true);
    RouteNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *printerLayout = new QVBoxLayout(PrinterGroup);
    printerLayout->addWidget(RouteNote);
    printerLayout->addStretch(1);

    IPGroup = new QGroupBox(tr("TCP/IP"), this);
    IPGroup->setObjectName(QStringLiteral("IPGroup"));
    Label1 = new QLabel(tr("IP Address List To Send To:"), IPGroup);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(IPGroup);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label1->setBuddy(ListBox1);
    // Made in the order Tab visits them, which is the order they are seen in: the address and
    // its port, then the button that adds them.
    auto *addressLabel = new QLabel(tr("Address:"), IPGroup);
    addressLabel->setObjectName(QStringLiteral("AddressLabel"));
    JvIpAddress1 = new TIPAddressEdit(IPGroup);
    JvIpAddress1->setObjectName(QStringLiteral("JvIpAddress1"));
    addressLabel->setBuddy(JvIpAddress1);
    auto *portLabel = new QLabel(tr("Port:"), IPGroup);
    portLabel->setObjectName(QStringLiteral("PortLabel"));
    PortEdit = new QSpinBox(IPGroup);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setRange(1, 65535);
    PortEdit->setValue(ZarnGlob::TIPEndpoint().Port);
    portLabel->setBuddy(PortEdit);
    Button1 = new QPushButton(tr("Add:"), IPGroup);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(tr("Delete"), IPGroup);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(addressLabel);
    addRow->addWidget(JvIpAddress1, 1);
    addRow->addSpacing(8);
    addRow->addWidget(portLabel);
    addRow->addWidget(PortEdit);
    addRow->addWidget(Button1);
    auto *ipLayout = new QVBoxLayout(IPGroup);
    ipLayout->addWidget(Label1);
    ipLayout->addWidget(ListBox1, 1);
    ipLayout->addLayout(addRow);
    ipLayout->addWidget(Button2, 0, Qt::AlignRight);
    // A few entries in view; the list scrolls beyond them.
    ListBox1->setMinimumHeight(ListBox1->fontMetrics().height() * 5);
    ListBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    // The routes' rooms take turns in one place of one size, so nothing moves.
    auto *routeRoom = new QStackedLayout;
    routeRoom->addWidget(RadioGroup2);
    routeRoom->addWidget(PrinterGroup);
    routeRoom->addWidget(IPGroup);
    m_speedRoom = routeRoom;

    const DialogButtons buttons(this, HelpContext);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;

    auto *top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addLayout(routeRoom, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ports, &QButtonGroup::idClicked, this, &TComDlg::UpdateControls);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TComDlg::UpdateControls);
    connect(Button1, &QPushButton::clicked, this, &TComDlg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TComDlg::Button2Click);
}

void TComDlg::CommunicationsSetup(QWidget *parent)
{
    if (!ComDlg || ComDlg->exec() != QDialog::Accepted)
        return;
    QString error;
    // CommPort and CommBaud already hold the new choice here, because done ran inside exec.
    if (!ZarnGlob::SaveCommSettings(&error))
        DialogSeam::Error(parent, error);
}

int TComDlg::PortIndex() const
{
    return m_ports->checkedId();
}
void TComDlg::SetPortIndex(int index)
{
    selectItem(m_ports, index);
}
int TComDlg::BaudIndex() const
{
    return m_bauds->checkedId();
}
void TComDlg::SetBaudIndex(int index)
{
    selectItem(m_bauds, index);
}

void TComDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TComDlg::FormActivate()
{
    SetPortIndex(ZarnGlob::CommPort - 1);
    SetBaudIndex(ZarnGlob::CommBaud);
    // Which device each COM item stands for can change with [Ports]; the captions stay.
    for (int n = 1; n <= SerialPortCount; ++n)
        m_ports->button(n - 1)->setToolTip(ZarnGlob::SerialDeviceFor(n));
    ListBox1->clear();
    for (const QString &entry : std::as_const(ZarnGlob::IPList))
        ListBox1->addItem(ZarnGlob::IPEntryShown(entry));
    UpdateControls();
}

void TComDlg::UpdateControls()
{
    const int port = PortIndex();
    m_speedRoom->setCurrentWidget(port < SerialPortCount ? RadioGroup2
                                  : port == SerialPortCount ? static_cast<QWidget *>(PrinterGroup)
                                                            : IPGroup);
    Button2->setEnabled(ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty());
}

void TComDlg::Button1Click()
{
    const QString entry = ZarnGlob::IPEntry(JvIpAddress1->Address(), quint16(PortEdit->value()));
    ZarnGlob::IPList.append(entry);
    ListBox1->addItem(ZarnGlob::IPEntryShown(entry));
    UpdateControls();
}

void TComDlg::Button2Click()
{
    const int row = ListBox1->currentRow();
    if (row >= 0 && !ListBox1->selectedItems().isEmpty()) {
        // takeItem gives up ownership, so the item is deleted here. The row was saved beforehand
        // because removing an item can move the current row.
        delete ListBox1->takeItem(row);
        if (row < ZarnGlob::IPList.size())
            ZarnGlob::IPList.removeAt(row);
    }
    UpdateControls();
}

void TComDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // A group with nothing chosen leaves its setting as it was; item 8 is stored as CommPort
        // 9.
        if (PortIndex() >= 0)
            ZarnGlob::CommPort = PortIndex() + 1;
        if (BaudIndex() >= 0)
            ZarnGlob::CommBaud = BaudIndex();
    }
    QDialog::done(result);
}
