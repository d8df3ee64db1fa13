/*
 * Shows one service job read-only under a frame whose title holds the client and the job number.
 * That title is the window's only record of which job it shows: showJob and Form_Activate write
 * it, and Load_Job_Detail takes it apart to read the job from the database. A title must therefore
 * be set before the load is called.
 */
#include "service/frmCRMJobQuery.h"

#include "service/frmCRMSlotQuery.h"

#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormRouting.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMJobQuery);

namespace {
using TypeCode::C;
// The blanks belong to the separator, so the text must be joined with exactly these three
// characters to be split again.
const QString kSeparator = QStringLiteral(" | ");
} // namespace

frmCRMJobQuery::frmCRMJobQuery(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMJobQuery"));
    setWindowTitle(QStringLiteral("Job Detail"));
    setToolbarLetters(QString(""));
    setCaptionFromStatusBar(true);

    fraJob = makeFrame(this, QStringLiteral("fraJob"), QStringLiteral("Job No"));
    auto box = [this](const char *name) {
        auto *b = makeLineEdit(fraJob, QString::fromLatin1(name));
        makeReadOnly(b);
        return b;
    };
    txtBrand = box("txtBrand");
    txtAppointmentDate = box("txtAppointmentDate");
    txtAppointmentFrom = box("txtAppointmentFrom");
    txtModel = box("txtModel");
    txtTechnician = box("txtTechnician");
    txtConsumer = box("txtConsumer");
    txtAddress1 = box("txtAddress1");
    txtAddress2 = box("txtAddress2");
    txtCountry = box("txtCountry");
    txtPostCode = box("txtPostCode");
    txtDistrict = box("txtDistrict");
    txtHomePhone = box("txtHomePhone");
    txtOfficePhone = box("txtOfficePhone");
    txtMobilePhone = box("txtMobilePhone");
    txtComplaint = makeNamed<QTextEdit>(fraJob, QStringLiteral("txtComplaint"));
    txtComplaint->setReadOnly(true);
    auto *g = new QGridLayout(fraJob);
    addField(g, 0, 0, QStringLiteral("Brand"), txtBrand);
    addField(g, 0, 1, QStringLiteral("Appointment Date"), txtAppointmentDate);
    addField(g, 0, 2, QStringLiteral("Appointment From"), txtAppointmentFrom);
    addField(g, 1, 0, QStringLiteral("Model"), txtModel);
    addField(g, 1, 1, QStringLiteral("Assigned Technician"), txtTechnician, 2);
    addField(g, 2, 0, QStringLiteral("Consumer"), txtConsumer, 3);
    addField(g, 3, 0, QStringLiteral("Address"), txtAddress1, 3);
    addField(g, 4, 0, QString(), txtAddress2, 3);
    addField(g, 5, 0, QStringLiteral("Country"), txtCountry);
    addField(g, 5, 1, QStringLiteral("Postal Code"), txtPostCode);
    addField(g, 5, 2, QStringLiteral("District"), txtDistrict);
    addField(g, 6, 0, QStringLiteral("Home Phone"), txtHomePhone);
    addField(g, 6, 1, QStringLiteral("Office Phone"), txtOfficePhone);
    addField(g, 6, 2, QStringLiteral("Mobile Phone"), txtMobilePhone);
    addField(g, 7, 0, QStringLiteral("Complaint"), txtComplaint, 3);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraJob);

    // The appointment date and the first address line are left out because they are composed from
    // the record; Load_Job_Detail fills and clears them by hand.
    m_fields.bind(txtBrand, QStringLiteral("Brand"))
        .bind(txtAppointmentFrom, QStringLiteral("appt_time_slot"))
        .bind(txtModel, QStringLiteral("Item_No"))
        .bind(txtTechnician, QStringLiteral("tech_assign_1"))
        .bind(txtConsumer, QStringLiteral("cust_name"))
        .bind(txtAddress2, QStringLiteral("Building"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtDistrict, QStringLiteral("district"))
        .bind(txtHomePhone, QStringLiteral("home_phone"))
        .bind(txtOfficePhone, QStringLiteral("office_phone"))
        .bind(txtMobilePhone, QStringLiteral("mobile_phone"))
        .bind(txtComplaint, QStringLiteral("symptom"));
}

QString frmCRMJobQuery::jobText() const { return fraJob->title(); }

// The title goes first because Load_Job_Detail takes the job from it.
void frmCRMJobQuery::showJob(const QString &clientJob)
{
    fraJob->setTitle(clientJob);
    raise();
    Load_Job_Detail();
}

// An open slot inquiry decides the job: its current selection replaces the title, even one set by
// showJob. Without the inquiry the title stays and the same job is read again.
void frmCRMJobQuery::Form_Activate()
{
    if (auto *inquiry = qobject_cast<frmCRMSlotQuery *>(findOpenForm(QStringLiteral("frmCRMSlotQuery"))))
        fraJob->setTitle(inquiry->selectedJob());
    Load_Job_Detail();
}

void frmCRMJobQuery::Load_Job_Detail()
{
    const QString caption = fraJob->title();
    const int at = caption.indexOf(kSeparator);
    if (caption.isEmpty() || at < 0)
        return;
    // With "C01 | J100" the separator is found at 3, so the client is "C01" and the job starts at
    // 3 + 3 = 6, giving "J100".
    const QString client = caption.left(at);
    const QString job = caption.mid(at + kSeparator.size());
    if (job.trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_job_get")).arg(client, C).arg(job, C));
    // Another job's details never stay under this job's caption.
    if (!documentFound(rows, nullptr, QString(), [this] {
            m_fields.clear();
            txtAppointmentDate->clear();
            txtAddress1->clear();
        }))
        return;
    // The rows are dereferenced only after documentFound has accepted them.
    m_fields.load(*rows);
    txtAppointmentDate->setText(shortDateText(boxDate(rows->text(0, u"appt_date"))));
    // The three parts are joined with fixed spaces, so an empty part still leaves its space: block
    // 12, Main Street and no unit give "12 Main Street " with a blank at the end.
    txtAddress1->setText(rows->text(0, u"block_no") + u' ' + rows->text(0, u"Street") + u' ' + rows->text(0, u"unit_no"));
}

} // namespace wms

#include "moc_frmCRMJobQuery.cpp"
