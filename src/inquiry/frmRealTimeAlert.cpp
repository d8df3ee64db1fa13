/*
 * Runs a live board of warehouse work: a one-second timer drives the clock, the blinking banners
 * and the test of whether the next refresh is due. A refresh reads nine stage counts, prints the
 * delivery orders it gathers from picked sales orders, rebuilds the lists of new and due orders
 * and, only when the timer started it, mails the order alerts. These steps share state, so their
 * order matters: printing depends on the count just loaded, and the hidden grid serves first the
 * printing and then the mailing. Because events are let through during a refresh, a busy flag
 * keeps a second one from starting. Clicks on a count or an order row lead to the orders behind
 * it.
 */
#include "inquiry/frmRealTimeAlert.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/Config.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/DateBoxes.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/MailSending.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmRealTimeAlert);

// The clock face with its hour, minute and second hands.
class RealTimeClock : public QWidget
{
public:
    explicit RealTimeClock(QWidget *parent)
        : QWidget(parent)
    {
        // The class stays outside the unnamed namespace below because the header declares it in
        // wms by this name.
        setObjectName(QStringLiteral("picClock"));
        setMinimumSize(150, 150);
    }
    void setTime(const QTime &time)
    {
        // update() only asks for a repaint, so the hands move when Qt next calls paintEvent.
        m_time = time;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        const QPointF centre(width() / 2.0, height() / 2.0);
        // The shorter side sets the circle, and 4 pixels are kept free around it for the outline:
        // at the minimum size of 150 the radius is 71.
        const double radius = side / 2.0 - 4;
        p.setBrush(QColor(255, 255, 240));
        p.drawEllipse(centre, radius, radius);
        // Twelve marks, 30 degrees apart, run from 88 percent of the radius out to the rim.
        for (int h = 0; h < 12; ++h) {
            const double a = h * 30 * M_PI / 180;
            p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.88,
                       centre + QPointF(std::cos(a), std::sin(a)) * radius);
        }
        // Angles in degrees, -90 pointing at twelve o'clock (y grows downwards).
        const int H = m_time.hour(), M = m_time.minute(), S = m_time.second();
        const struct
        {
            // Angle, share of the radius and pen width of one hand. The hour hand moves on with
            // the minutes: at 3:30 it stands at 3.5 * 30 - 90 = 15 degrees, a little below the
            // three. Minutes and seconds take 6 degrees a step, so 15 gives 0, pointing right.
            double degrees, length, width;
        } hands[] = {{(H + M / 60.0) * 30 - 90, 0.45, 4}, {M * 6.0 - 90, 0.65, 3}, {S * 6.0 - 90, 0.8, 1}};
        for (const auto &hand : hands) {
            const double a = hand.degrees * 3.14159 / 180;
            p.setPen(QPen(Qt::black, hand.width));
            p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * radius * hand.length);
        }
    }

private:
    QTime m_time;
};

namespace {

const QColor kLightRed(255, 0, 0);   // colour 12 of the 16-colour palette
const QColor kLightCyan(0, 255, 255); // colour 11

// Three captions for each of the three frames, in frame order. The position is the stage number
// used by lblStatus, Label2 and realtime_order_query_get, so this list and kStageColumns must keep
// the same order and length.
const char *const kStageCaptions[] = {"ASN", "Receiving", "Putaway", "Waiting", "Picking", "Picked",
                                       "Waiting", "Despatching", "Despatched"};
// Columns of the realtime_order_check answer; entry i fills lblStatus[i].
const char *const kStageColumns[] = {"receipt_asn", "receipt_receiving", "receipt_putaway",
                                      "so_waiting",  "so_picking",        "so_picked",
                                      "do_waiting",  "do_despatching",    "do_despatched"};

QLineEdit *makeBanner(QWidget *parent, const QString &name, const QString &text)
{
    auto *banner = makeLineEdit(parent, name);
    banner->setText(text);
    makeReadOnly(banner);
    QFont f = banner->font();
    f.setPointSize(14);
    f.setBold(true);
    banner->setFont(f);
    banner->setAlignment(Qt::AlignCenter);
    return banner;
}

// The colour is kept as a property besides the style sheet, because blink reads it back to decide
// the next colour. Changing only the style sheet would break the alternation.
void setBannerColour(QLineEdit *banner, const QColor &colour)
{
    banner->setProperty("backColour", colour);
    banner->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

// The grid rows of an answer: type, client, order number and date per row.
QString orderRow(const QString &type, const ResultSet &rows, int r)
{
    // The tabs separate the grid columns. The click handlers read type, client and order number
    // back from columns 0, 1 and 2, so a change of order here must be made there too.
    return QStringList{type, rows.text(r, u"Client"), rows.text(r, u"Order_No"),
                       gridCellText(rows.value(r, u"order_date"))}
        .join(QLatin1Char('\t'));
}

} // namespace

// Accepts one to five digits with blanks around them: " 15 " gives 15, while "0", "-3", "1.5" and
// "123456" give nothing. Five digits at most also means that toInt cannot overflow.
std::optional<int> frmRealTimeAlert::intervalMinutes(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int minutes = t.toInt();
    if (minutes < 1)
        return std::nullopt;
    return minutes;
}

// Seconds are dropped on both sides before the difference is taken. With an interval of 5 and a
// last refresh at 10:15:40, 10:19:59 counts 4 minutes and is not due, while 10:20:00 counts 5 and
// is. The dates are kept, so the count carries on over midnight.
bool frmRealTimeAlert::refreshDue(const QDateTime &lastRefresh, const QDateTime &now, int minutes)
{
    // Before the first refresh there is no time to count from, so one is due at once.
    if (!lastRefresh.isValid())
        return true;
    auto toMinute = [](const QDateTime &t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), t.timeSpec());
    };
    // The lower bound of 1 keeps an interval of 0 from making each tick due.
    return toMinute(lastRefresh).secsTo(toMinute(now)) / 60 >= std::max(minutes, 1);
}

frmRealTimeAlert::frmRealTimeAlert(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmRealTimeAlert"));
    setWindowTitle(QStringLiteral("Real Time Display"));
    setToolbarLetters(QStringLiteral("G"));
    setCaptionFromStatusBar(true);
    QFont big = font();
    big.setPointSize(14);

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboWhse = makeCombo(this, QStringLiteral("cboWhse"));
    cboWhse->setEditable(false);
    lblLastUpdate = makeLabel(this, QString(), QStringLiteral("lblLastUpdate"));
    lblLastUpdate->setFont(big);
    auto *left = new QVBoxLayout;
    left->addWidget(makeLabel(this, QStringLiteral("Client"), QStringLiteral("lblClientCaption")));
    left->addWidget(cboClient);
    left->addWidget(makeLabel(this, QStringLiteral("Warehouse"), QStringLiteral("lblWhseCaption")));
    left->addWidget(cboWhse);
    left->addWidget(makeLabel(this, QStringLiteral("Last Update"), QStringLiteral("lblUpdateCaption")));
    left->addWidget(lblLastUpdate);
    left->addStretch(1);

    picClock = new RealTimeClock(this);
    // The interval box and the two labels are children of the clock, so they lie on top of its
    // painted face.
    txtInterval = makeLineEdit(picClock, QStringLiteral("txtInterval"), 5, QStringLiteral("Refresh Interval (minutes)"));
    takeNumbersOnly(txtInterval);
    txtInterval->setFixedWidth(40);
    lblToday = makeLabel(picClock, QString(), QStringLiteral("lblToday"));
    lblTime = makeLabel(picClock, QString(), QStringLiteral("lblTime"));
    auto *clockBox = new QVBoxLayout(picClock);
    clockBox->addWidget(lblToday, 0, Qt::AlignHCenter);
    clockBox->addStretch(1);
    clockBox->addWidget(lblTime, 0, Qt::AlignHCenter);
    clockBox->addWidget(txtInterval, 0, Qt::AlignLeft);

    auto *stages = new QHBoxLayout;
    fraOrderStatus = makeFrame(this, QStringLiteral("fraOrderStatus"), QStringLiteral("Receipts"));
    fraSalesOrder = makeFrame(this, QStringLiteral("fraSalesOrder"), QStringLiteral("Sales Orders"));
    fraDelivery = makeFrame(this, QStringLiteral("fraDelivery"), QStringLiteral("Delivery Notes"));
    const QList<QGroupBox *> frames = {fraOrderStatus, fraSalesOrder, fraDelivery};
    for (QGroupBox *f : frames) {
        // The layout belongs to the frame from here on; the loop below fetches it again through
        // frame->layout().
        new QVBoxLayout(f);
        stages->addWidget(f);
    }
    for (int i = 0; i < 9; ++i) {
        // Stages 0 to 2 go to the receipts, 3 to 5 to the sales orders and 6 to 8 to the delivery
        // notes.
        QGroupBox *frame = frames[i / 3];
        auto *caption = makeLabel(frame, QString::fromLatin1(kStageCaptions[i]), QStringLiteral("Label2(%1)").arg(i));
        auto *count = makeLabel(frame, QString(), QStringLiteral("lblStatus(%1)").arg(i));
        count->setFont(big);
        count->setCursor(Qt::PointingHandCursor);
        count->setFrameShape(QFrame::Panel);
        // A QLabel has no click signal, so eventFilter catches the mouse release and finds the
        // stage number in the property set here.
        count->installEventFilter(this);
        count->setProperty("stage", i);
        frame->layout()->addWidget(caption);
        frame->layout()->addWidget(count);
        Label2 << caption;
        lblStatus << count;
    }

    lblNew = makeBanner(this, QStringLiteral("lblNew"), QStringLiteral("Incoming NEW orders"));
    lblDue = makeBanner(this, QStringLiteral("lblDue"), QStringLiteral("Sales Orders DUE for Picking"));
    setBannerColour(lblNew, kLightCyan);
    setBannerColour(lblDue, kLightCyan);
    grdNew = makeNamed<FlexGrid>(this, QStringLiteral("grdNew"));
    grdDue = makeNamed<FlexGrid>(this, QStringLiteral("grdDue"));
    grdClient = makeNamed<FlexGrid>(this, QStringLiteral("grdClient"));
    // Never shown: it is the work list of Print_Picked_Delivery_Orders and then of
    // Send_Order_Alerts.
    grdClient->setVisible(false);

    tmrActive = new QTimer(this);
    tmrActive->setObjectName(QStringLiteral("tmrActive"));
    tmrActive->setInterval(TickMilliseconds);
    StatusBar = makeNamed<QStatusBar>(this, QStringLiteral("StatusBar"));
    panelDatabase = new QLabel(QStringLiteral("Database Connected"), StatusBar);
    panelAlert = new QLabel(QStringLiteral("Email Orders Alert Activated"), StatusBar);
    panelMail = new QLabel(QStringLiteral("Last Processing Message"), StatusBar);
    panelDatabase->setObjectName(QStringLiteral("StatusBar.Panel1"));
    panelAlert->setObjectName(QStringLiteral("StatusBar.Panel2"));
    panelMail->setObjectName(QStringLiteral("StatusBar.Panel3"));
    StatusBar->addWidget(panelDatabase, 1);
    StatusBar->addWidget(panelAlert, 1);
    StatusBar->addWidget(panelMail, 2);

    auto *top = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addWidget(picClock);
    auto *lists = new QVBoxLayout;
    lists->addWidget(lblNew);
    lists->addWidget(grdNew, 1);
    lists->addWidget(lblDue);
    lists->addWidget(grdDue, 1);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addLayout(upper);
    leftColumn->addLayout(stages);
    auto *body = new QHBoxLayout;
    body->addLayout(leftColumn, 1);
    body->addLayout(lists, 1);
    top->addLayout(body, 1);
    top->addWidget(grdClient);
    top->addWidget(StatusBar);

    // QComboBox::activated comes from a choice by the user, not from setCurrentIndex, so Form_Load
    // has to call cboClient_Click itself.
    connect(cboClient, &QComboBox::activated, this, [this] { cboClient_Click(); });
    connect(cboWhse, &QComboBox::activated, this, [this] { cmdGet(); });
    connect(grdNew, &FlexGrid::cellClicked, this, [this] { grdNew_Click(); });
    connect(grdDue, &FlexGrid::cellClicked, this, [this] { grdDue_Click(); });
    connect(tmrActive, &QTimer::timeout, this, [this] { tmrActive_Timer(); });
}

// Only the count labels carry a "stage" property; a release on one of them is handled here and
// goes no further. Other events take the normal way.
bool frmRealTimeAlert::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant stage = watched->property("stage");
        if (stage.isValid()) {
            lblStatus_Click(stage.toInt());
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// Sets up the grids, reads the settings, fills the client list and makes the first refresh through
// cboClient_Click. The timer starts last, so no tick meets a half-filled form.
void frmRealTimeAlert::Form_Load()
{
    // While this is set, refresh returns at once, so nothing is queried before the client list
    // stands.
    m_loading = true;
    Setup_Gridbox(QStringLiteral("REALTIMEALERT"), 0, grdNew);
    Setup_Gridbox(QStringLiteral("REALTIMEALERT"), 0, grdDue);
    // The settings come first, so that the refreshes of the opening already
    // know the sound, the alert flag and the copies.
    const QString configured = Read_System_Config(QStringLiteral("REALTIME_ORDER_MONITOR"), QStringLiteral("1"));
    // A configured text that is no valid interval, such as "0" or "abc", falls back to 1 minute.
    m_interval = intervalMinutes(configured).value_or(1);
    txtInterval->setText(QString::number(m_interval));
    // Asked once per opening: recipients added later switch the alerts on only when the form is
    // loaded again.
    Alert_Mail_Enabled = Alert_Recipients_Exist();
    Alert_Sound_File = Read_System_Config(QStringLiteral("REALTIME_ORDER_AUDIO"), QStringLiteral("BATTVLOW.wav"));
    // The copies of the monitor ("ALL" clients): the whole number the text begins with.
    const QString copies = Get_Client_Parameter(QStringLiteral("ALL"), QString(), QStringLiteral("CLT_REPORT_FLAG"),
                                                QStringLiteral("DEFAULT_COPY_DO"));
    static const QRegularExpression leading(QStringLiteral("^\\s*([0-9]+)"));
    const auto m = leading.match(copies);
    // At most four digits count, which keeps the number in range: "2 copies" gives 2, "123456"
    // gives 1234, and a text that does not begin with a number gives 0, which turns the printing
    // off.
    Delivery_Order_Copies = m.hasMatch() ? m.captured(1).left(4).toInt() : 0;
    panelDatabase->setText(QStringLiteral("Database: ") + (Current_Login() ? Current_Login()->Database_Name : QString()));

    Load_Client_Combo(cboClient, Current_Login() ? Current_Login()->User_Group : QString());
    cboClient->insertItem(0, QStringLiteral("ALL"));
    cboClient->setCurrentIndex(0);
    // Must be cleared before the next call, or the opening refresh would be refused.
    m_loading = false;
    cboClient_Click();
    Draw_Clock();
    tmrActive->start();
}

void frmRealTimeAlert::Form_Unload()
{
    // Without its timer the closing form starts no further refresh.
    tmrActive->stop();
}

// Reloads the warehouse list for the chosen client and refreshes if that leaves a warehouse
// selected. "ALL" is no client of its own, so it takes the warehouses of the signed-on user
// instead.
void frmRealTimeAlert::cboClient_Click()
{
    const QString client = cboClient->currentText().trimmed();
    if (client == u"ALL") {
        Load_User_Warehouse_Combo(cboWhse, signedOnUserId());
        const QString current = Globals().Current_Warehouse;
        // The warehouse the session works in is offered even when the user's list lacks it, and is
        // then the one selected.
        if (!Find_In_List(current, cboWhse) && !current.trimmed().isEmpty()) {
            cboWhse->insertItem(0, current);
            cboWhse->setCurrentIndex(0);
        }
    } else {
        bool ok = true;
        Load_Warehouse_Combo(cboWhse, client, QString(), &ok);
        // After a failed load the screen keeps its last figures instead of querying with a
        // doubtful warehouse.
        if (!ok)
            return;
    }
    if (!cboWhse->currentText().trimmed().isEmpty())
        cmdGet();
}

void frmRealTimeAlert::cmdGet()
{
    refresh(false);
}

// The one way into a refresh, for the user (timed false) and the timer (timed true).
void frmRealTimeAlert::refresh(bool timed)
{
    // Pending events run inside a refresh; a tick or click then starts none.
    if (m_busy || m_loading)
        return;
    m_busy = true;
    // Taken at the start, so the interval runs from the beginning of a refresh and the time spent
    // printing or mailing does not lengthen it.
    m_lastRefresh = m_clock();
    lblLastUpdate->setText(QLocale::system().toString(m_lastRefresh.time(), QLocale::ShortFormat));
    if (!letEventsRun(this))
        return;
    // Must come before the printing, which reads the picked count from its label.
    Load_Status_Counts();
    Print_Picked_Delivery_Orders();
    Load_New_And_Due_Orders();
    // Only the timer sends mail; choosing a client or warehouse or calling cmdGet does not.
    if (timed && Alert_Mail_Enabled)
        Send_Order_Alerts();
    m_busy = false;
}

void frmRealTimeAlert::Load_Status_Counts()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("realtime_order_check"))
                                     .arg(cboWhse->currentText(), TypeCode::C)
                                     .arg(cboClient->currentText(), TypeCode::C));
    // A failed or empty answer leaves the former counts standing, and the printing step then goes
    // by them.
    if (!rows || rows->isEmpty())
        return;
    for (int i = 0; i < 9; ++i)
        lblStatus[i]->setText(rows->text(0, QString::fromLatin1(kStageColumns[i])));
}

// Has the database gather picked sales orders into a load summary, then prints the delivery orders
// of that summary one by one. It ends early when the picked count (stage 5) is zero, when no
// copies are set or when no load summary comes back.
void frmRealTimeAlert::Print_Picked_Delivery_Orders()
{
    // The refresh prints by itself: without a printer nothing waits for a click.
    const UnattendedPrinting unattended;
    // Orders are gathered only when their delivery orders will be printed.
    if (To_Double(lblStatus[5]->text()) == 0 || Delivery_Order_Copies < 1)
        return;
    // This procedure takes the client before the warehouse, the reverse of realtime_order_check
    // and realtime_order_get.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("realtime_picked_so_select"))
                                           .arg(cboClient->currentText(), TypeCode::C)
                                           .arg(cboWhse->currentText(), TypeCode::C)
                                           .arg(signedOnUserId(), TypeCode::C)));
    // A reported failure is logged, not shown. Whether to go on is decided by the load summary
    // alone.
    if (answer.answered && !answer.done(true))
        Write_Application_Log(QStringLiteral("Print_Picked_Delivery_Orders"), answer.sqlmsg + QLatin1Char(' ') + answer.sqlmsg2);
    const QString loadSummary = answer.text(u"load_summary").trimmed();
    if (loadSummary.isEmpty())
        return;
    Setup_Gridbox(QStringLiteral("REALTIMEALERT2"), 0, grdClient);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_load_summary_get"))
                                     .arg(cboWhse->currentText(), TypeCode::C)
                                     .arg(loadSummary, TypeCode::C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            grdClient->AddItem(QStringList{rows->text(r, u"Client"), rows->text(r, u"Customer"),
                                           rows->text(r, u"delivery")}
                                   .join(QLatin1Char('\t')));
    grdClient->setFixedRows(grdClient->Rows() > 1 ? 1 : 0);
    // Row 0 holds the headings, so the work starts at row 1. Columns 0, 1 and 2 are client,
    // customer and delivery, as added above.
    for (int r = 1; r < grdClient->Rows(); ++r) {
        // A timed refresh never opens a box: a client without a delivery order
        // template is logged, and its delivery order stays for the delivery
        // order print screen.
        if (Find_Report_Template(grdClient->TextMatrix(r, 0), QStringLiteral("REPORT_TEMPLATE_DO"),
                                 grdClient->TextMatrix(r, 1))
                .isEmpty()) {
            Write_Application_Log(QStringLiteral("Print_Picked_Delivery_Orders"),
                                  QStringLiteral("No delivery order template for client ") + grdClient->TextMatrix(r, 0)
                                      + QStringLiteral("; delivery order ") + grdClient->TextMatrix(r, 2)
                                      + QStringLiteral(" was not printed."));
            // One client without a template does not hold up the delivery orders after it.
            continue;
        }
        Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), grdClient->TextMatrix(r, 0), grdClient->TextMatrix(r, 1),
                       grdClient->TextMatrix(r, 2), false, Delivery_Order_Copies);
        if (!letEventsRun(this))
            return;
    }
}

void frmRealTimeAlert::Load_New_And_Due_Orders()
{
    // Both lists are cut to their heading row before the query, so after a failed one they are
    // empty rather than out of date.
    grdNew->setRows(1);
    grdDue->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("realtime_order_get"))
                                     .arg(cboWhse->currentText(), TypeCode::C)
                                     .arg(cboClient->currentText(), TypeCode::C));
    if (rows && !rows->isEmpty()) {
        // Puts back the title that lblStatus_Click may have replaced with the name of a stage.
        lblNew->setText(Translate(QStringLiteral("Incoming NEW orders")));
        lblDue->setText(Translate(QStringLiteral("Sales Orders DUE for Picking")));
        for (int r = 0; r < rows->rowCount(); ++r) {
            // In this answer "D" marks a sales order due for picking, not a delivery order, so its
            // row is stored with type "S". Other types go to the new orders unchanged.
            const QString type = rows->text(r, u"ORDER_TYPE");
            if (type == u"D")
                grdDue->AddItem(orderRow(QStringLiteral("S"), *rows, r));
            else
                grdNew->AddItem(orderRow(type, *rows, r));
        }
    }
    grdNew->setFixedRows(grdNew->Rows() > 1 ? 1 : 0);
    grdDue->setFixedRows(grdDue->Rows() > 1 ? 1 : 0);
    // The rows were rebuilt, so the remembered highlights no longer point at the same orders.
    New_Highlighted_Row = 0;
    Due_Highlighted_Row = 0;
    // Sounds at each refresh that finds a row in either list, not only when an order was added.
    if (grdNew->Rows() > 1 || grdDue->Rows() > 1)
        Messages().playSound(alertSoundPath());
}

QString frmRealTimeAlert::alertSoundPath() const
{
    // Only a file of the help folder's Wav folder: a configured path keeps its file name.
    QString name = Alert_Sound_File.trimmed();
    // Cuts after the last slash of either kind: "C:\sounds\BEEP.wav" gives "BEEP.wav". Without a
    // slash both searches give -1, and the cut at 0 keeps the whole name.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
    // "." and ".." would name a folder instead of a file; without a login there is no help folder
    // to look in.
    if (name.isEmpty() || name == u"." || name == u".." || !Current_Login())
        return QString();
    return QDir(Current_Login()->HelpPath).filePath(QStringLiteral("Wav/") + name);
}

// Called at each tick, so a typed interval takes effect without leaving the box. While the box has
// the focus a refused text is left alone, so that the user can finish typing.
void frmRealTimeAlert::readInterval()
{
    if (const auto minutes = intervalMinutes(txtInterval->text())) {
        m_interval = *minutes;
        return;
    }
    // Refused: the last good value stays, shown again once the box is left.
    if (!txtInterval->hasFocus())
        txtInterval->setText(QString::number(m_interval));
}

void frmRealTimeAlert::tmrActive_Timer()
{
    const QDateTime now = m_clock();
    // Read before the test below, so a new interval already counts in this tick.
    readInterval();
    // The busy test guards the refresh only: a tick that arrives during one still blinks the
    // banners and moves the clock.
    if (!m_busy && !cboWhse->currentText().trimmed().isEmpty() && refreshDue(m_lastRefresh, now, m_interval))
        refresh(true);
    blink(lblNew, grdNew);
    blink(lblDue, grdDue);
    Draw_Clock();
}

void frmRealTimeAlert::blink(QLineEdit *banner, const FlexGrid *grid)
{
    // A banner over a list with orders changes between red and cyan at each tick; over an empty
    // list it goes to cyan and stays there.
    const bool red = banner->property("backColour").value<QColor>() == kLightRed;
    setBannerColour(banner, grid->Rows() > 1 && !red ? kLightRed : kLightCyan);
}

void frmRealTimeAlert::Draw_Clock()
{
    // One reading of the clock serves the date, the hands and the digits, so they cannot disagree
    // around a full second or midnight.
    const QDateTime now = m_clock();
    const QTime time = now.time();
    lblToday->setText(longDateText(now.date()));
    picClock->setTime(time);
    lblTime->setText(time.toString(QStringLiteral("HH:mm:ss")));
}

bool frmRealTimeAlert::Alert_Recipients_Exist()
{
    const auto rows = ExecuteSQL(QStringLiteral("order_alert_email_address_get"));
    // A failed query counts as no recipients, so alerts stay off.
    const bool any = rows && !rows->isEmpty();
    // The panel says what the answer means: a bare "True" or "False" tells
    // the user nothing.
    panelAlert->setText(any ? QStringLiteral("Email Orders Alert Activated")
                            : QStringLiteral("Email Orders Alert Not Activated (no recipients)"));
    return any;
}

void frmRealTimeAlert::Send_Order_Alerts()
{
    const auto rows = ExecuteSQL(QStringLiteral("order_alert_email_address_get"));
    if (!rows || rows->isEmpty())
        return;
    // The grid may still hold the deliveries of the printing step, so it is set up anew for a list
    // of clients.
    Setup_Gridbox(QStringLiteral("REALTIMEALERT3"), 0, grdClient);
    for (int r = 0; r < rows->rowCount(); ++r)
        grdClient->AddItem(rows->text(r, u"Client"));
    grdClient->setFixedRows(grdClient->Rows() > 1 ? 1 : 0);
    for (int r = 1; r < grdClient->Rows(); ++r) {
        Send_Client_Order_Alert(grdClient->TextMatrix(r, 0));
        if (!letEventsRun(this))
            return;
    }
}

// Mails one client its incoming orders, provided its mail is enabled, it has recipients and the
// procedure returns order details. The mail goes out by SMTP; where that is not possible the alert
// is queued instead.
void frmRealTimeAlert::Send_Client_Order_Alert(const QString &client)
{
    if (Get_Client_Parameter(client, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_ENABLED")) != u"Y")
        return;
    QString recipients =
        Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("ORDER_EMAIL_ALERT"));
    if (recipients.trimmed().isEmpty())
        return;
    const QString subject = QStringLiteral("INCOMING ORDERS ALERT");
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("realtime_order_emailalert")).arg(client, TypeCode::C)));
    if (answer.answered && !answer.done(true)) {
        Write_Application_Log(QStringLiteral("Send_Client_Order_Alert"), answer.sqlmsg + QLatin1Char(' ') + answer.sqlmsg2);
        return;
    }
    // The two message fields serve twice: after a failure they are the error text logged above,
    // after success sqlmsg opens the mail and sqlmsg2 lists the orders. No list means nothing to
    // send.
    const QString detail = answer.sqlmsg2;
    if (detail.trimmed().isEmpty())
        return;
    const QString alertId = answer.text(u"alert_id");
    // Into the mail queue: under the mail client (no one is there to press
    // Send), and whenever the mail cannot go out by SMTP from here.
    auto queue = [&] {
        // The queue gets the client and the alert number with the name of a procedure, not the
        // text composed below.
        Queue_Email(QStringLiteral("email_order_alert_get"), client, alertId, {}, {}, {}, {});
    };
    if (Globals().Email_Method == u"MAPI") {
        queue();
        return;
    }
    const QString host = Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString());
    const QString sender = Get_Employee_Email(signedOnUserId());
    if (host.trimmed().isEmpty() || sender.trimmed().isEmpty()) {
        Write_Application_Log(QStringLiteral("Send_Client_Order_Alert"),
                              QStringLiteral("SMTP server or sender address missing; alert of ") + client + QStringLiteral(" queued."));
        queue();
        return;
    }
    const QString body = answer.sqlmsg + QStringLiteral("\r\n\r\n") + detail;
    // A failed sending falls back to the queue, so the alert is not dropped.
    if (!Send_SMTP_Mail(host, Get_User_Name(signedOnUserId()), sender, recipients, recipients, subject, body, QString())) {
        queue();
        return;
    }
    // Reached only after a successful SMTP sending; a queued alert leaves the panel as it was.
    panelMail->setText(Translate(QStringLiteral("Mail Last Sent ")) + shortDateTimeText(m_clock()));
}

// Shows the orders behind one count in the grid of new orders, until the next refresh fills that
// grid again.
void frmRealTimeAlert::lblStatus_Click(int index)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("realtime_order_query_get"))
                                     .arg(cboClient->currentText(), TypeCode::C)
                                     .arg(cboWhse->currentText(), TypeCode::C)
                                     .arg(index, TypeCode::N));
    // Tested before the grid is cleared, so a stage without orders leaves the present list in
    // place.
    if (!rows || rows->isEmpty())
        return;
    grdNew->setRows(1);
    const QGroupBox *frame = index < 3 ? fraOrderStatus : index < 6 ? fraSalesOrder : fraDelivery;
    // The frame title is needed because captions repeat: stage 3 reads "Sales Orders - Waiting",
    // stage 6 "Delivery Notes - Waiting".
    lblNew->setText(frame->title() + QStringLiteral(" - ") + Translate(Label2[index]->text()));
    // The type is kept as answered, so here "D" does stand for a delivery order and opens the
    // delivery query on a click.
    for (int r = 0; r < rows->rowCount(); ++r)
        grdNew->AddItem(orderRow(rows->text(r, u"ORDER_TYPE"), *rows, r));
    grdNew->setFixedRows(grdNew->Rows() > 1 ? 1 : 0);
    New_Highlighted_Row = 0;
}

// Opens the query that fits the type of the clicked row, fills in client and order, and runs it.
// The boxes must be filled before cmdGet, which works from them.
void frmRealTimeAlert::grdNew_Click()
{
    if (grdNew->Rows() < 2)
        return;
    const int row = grdNew->Row();
    const QString type = grdNew->TextMatrix(row, 0);
    const QString client = grdNew->TextMatrix(row, 1);
    const QString order = grdNew->TextMatrix(row, 2);
    New_Highlighted_Row = Highlight_Grid_Row(New_Highlighted_Row, grdNew);
    // The order query this monitor drives is opened anew for every click.
    if (m_queryForm)
        Close_Screen(m_queryForm);
    QString caption, mode;
    if (type == u"S") {
        caption = QStringLiteral("Sales Orders Query");
        mode = QStringLiteral("g_fQuerySO");
    } else if (type == u"R") {
        caption = QStringLiteral("Receipt Orders Query");
        mode = QStringLiteral("g_fQueryRC");
    } else if (type == u"D") {
        caption = QStringLiteral("Delivery Orders Query");
        mode = QStringLiteral("g_fQueryDO");
    }
    QWidget *form = Open_Screen(QStringLiteral("frmQuery2"), QString(), caption, mode);
    if (!form)
        return;
    // Held in a QPointer, which turns null when the user closes the query, so the test at the next
    // click never meets a deleted form.
    m_queryForm = form;
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("cboClient")))
        setControlText(box, client);
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("txtOrder")))
        setControlText(box, order);
    if (!letEventsRun(form))
        return;
    callFormCommand(form, QStringLiteral("cmdGet"));
}

// Due rows are sales orders, so the type column is not consulted: the order opens in the entry
// screen, ready to be worked on, rather than in a query.
void frmRealTimeAlert::grdDue_Click()
{
    if (grdDue->Rows() < 2)
        return;
    const int row = grdDue->Row();
    const QString client = grdDue->TextMatrix(row, 1);
    const QString order = grdDue->TextMatrix(row, 2);
    Due_Highlighted_Row = Highlight_Grid_Row(Due_Highlighted_Row, grdDue);
    QWidget *form = Open_Screen(QStringLiteral("frmSOEntry"), QStringLiteral("mnuEditSO"),
                                QStringLiteral("Sales Orders Entry"));
    if (!form)
        return;
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("cboClient")))
        setControlText(box, client);
    // The entry screen names its order box cboOrder, where the query form has txtOrder.
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("cboOrder")))
        setControlText(box, order);
    callFormCommand(form, QStringLiteral("cmdGet"));
}

} // namespace wms

#include "moc_frmRealTimeAlert.cpp"
