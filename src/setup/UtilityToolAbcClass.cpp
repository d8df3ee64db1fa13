// ABC classification and cycle count frequency (ABC_CLASS): the client's
// items classed by movement or by value, and the count frequency of each
// pair of classes.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/FigureBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

const char *const frequencyDefaults[] = {"9", "7", "5", "7", "5", "3", "5", "3", "1"};

class AbcClassTool : public UtilityTool
{
public:
    explicit AbcClassTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("ABC_CLASS")})
    {
        fraABCclass = addFrame(QStringLiteral("fraABCclass"), QStringLiteral("ABC Classification and Cycle Count Maintenance"));
        tabClassification = makeTabs(fraABCclass, QStringLiteral("tabClassification"), {});
        addKeyedTab(tabClassification, QStringLiteral("Movement Class"), QStringLiteral("MOVEMENT"), QStringLiteral("Pick Frequency"));
        addKeyedTab(tabClassification, QStringLiteral("Value Classification"), QStringLiteral("VALUE"), QStringLiteral("Unit FOB Cost"));
        lblClassification = makeLabel(fraABCclass, QStringLiteral("Movement Class"), QStringLiteral("lblClassification"));
        lblRange = makeLabel(fraABCclass, QStringLiteral("Pick Frequency"), QStringLiteral("lblRange"));
        cboClassA = makeCombo(fraABCclass, QStringLiteral("cboClassA"), false);
        cboClassB = makeCombo(fraABCclass, QStringLiteral("cboClassB"), false);
        cboClassC = makeCombo(fraABCclass, QStringLiteral("cboClassC"), false);
        txtUPLimit = makeLineEdit(fraABCclass, QStringLiteral("txtUPLimit"));
        takeNumbersOnly(txtUPLimit);
        txtDnLimit = makeLineEdit(fraABCclass, QStringLiteral("txtDnLimit"));
        takeNumbersOnly(txtDnLimit);
        picPeriod = new QWidget(fraABCclass);
        picPeriod->setObjectName(QStringLiteral("picPeriod"));
        cboComputePeriod = makeCombo(picPeriod, QStringLiteral("cboComputePeriod"), false);
        cboAvgPeriod = makeCombo(picPeriod, QStringLiteral("cboAvgPeriod"), false);
        auto *periods = new QGridLayout(picPeriod);
        periods->setContentsMargins(0, 0, 0, 0);
        addField(periods, 0, 0, QStringLiteral("Computation Period"), cboComputePeriod);
        addField(periods, 1, 0, QStringLiteral("Averaging Period"), cboAvgPeriod);
        auto *classes = new QGridLayout;
        classes->addWidget(lblClassification, 0, 0);
        classes->addWidget(lblRange, 0, 1);
        classes->addWidget(cboClassA, 1, 0);
        classes->addWidget(txtUPLimit, 1, 1);
        classes->addWidget(cboClassB, 2, 0);
        classes->addWidget(txtDnLimit, 2, 1);
        classes->addWidget(cboClassC, 3, 0);

        fraCycleCount = makeFrame(fraABCclass, QStringLiteral("fraCycleCount"), QStringLiteral("Cycle Count Frequency Maintenance"));
        auto *matrix = new QGridLayout(fraCycleCount);
        matrix->addWidget(makeLabel(fraCycleCount, QStringLiteral("Movement")), 0, 1, 1, 3, Qt::AlignCenter);
        auto *lblValue = makeLabel(fraCycleCount, QStringLiteral("V\r\na\r\nl\r\nu\r\ne"), QStringLiteral("lblValue"));
        matrix->addWidget(lblValue, 2, 0, 3, 1);
        for (int m = 0; m < 3; ++m)
            matrix->addWidget(makeLabel(fraCycleCount, QString(QChar(u'A' + m))), 1, m + 1, Qt::AlignCenter);
        for (int i = 0; i < 9; ++i) {
            // Index 1 to 9: movement class by column, value class by row.
            txtFrequency[i] = makeLineEdit(fraCycleCount, QStringLiteral("txtFrequency%1").arg(i + 1), 4,
                                           QStringLiteral("Count Frequency per cycle count period"));
            txtFrequency[i]->setText(QString::fromLatin1(frequencyDefaults[i]));
            takeNumbersOnly(txtFrequency[i]); // counts a year
            matrix->addWidget(txtFrequency[i], 2 + i % 3, 1 + i / 3);
        }
        txtWorkDay = makeLineEdit(fraCycleCount, QStringLiteral("txtWorkDay"), 4, QStringLiteral("Work Days per cycle count period"));
        takeWholeNumbersOnly(txtWorkDay); // a count of days
        addField(matrix, 5, 0, QStringLiteral("Work Days"), txtWorkDay, 2);

        auto *top = new QVBoxLayout(fraABCclass);
        top->addWidget(tabClassification);
        top->addLayout(classes);
        top->addWidget(picPeriod);
        top->addWidget(fraCycleCount);
        top->addStretch(1);
        QObject::connect(tabClassification, &QTabBar::currentChanged, this, [this] { tabClassification_Click(); });
    }

    void setUp() override
    {
        showFrame(fraABCclass, false);
        setUpdateCaption(QStringLiteral("Update Cycle Count Frequency"), false);
        showUpdate2(QStringLiteral("Update ABC Classification"), false);
        LookupCombo *boxes[] = {cboClassA, cboClassB, cboClassC};
        for (int i = 0; i < 3; ++i) {
            Load_Parameter_Combo(boxes[i], QStringLiteral("ABC CLASS"), true);
            boxes[i]->setCurrentIndex(boxes[i]->count() > i ? i : -1);
        }
        const QStringList periods{QStringLiteral("DAILY"), QStringLiteral("WEEKLY"), QStringLiteral("FORTNIGHTLY"),
                                  QStringLiteral("MONTHLY"), QStringLiteral("QUARTERLY"), QStringLiteral("HALFYEARLY"),
                                  QStringLiteral("YEARLY")};
        for (LookupCombo *box : {cboAvgPeriod, cboComputePeriod}) {
            emptyCombo(box);
            box->addItems(periods);
            box->setCurrentIndex(0);
        }
        tabClassification_Click();
    }

    void update() override { Update_Cycle_Count_Setup(); }
    void update2() override { Update_ABC_Classification(); }

private:
    QString key() const { return currentTabKey(tabClassification).toUpper(); }

    void tabClassification_Click()
    {
        const int index = tabClassification->currentIndex();
        lblClassification->setText(tabClassification->tabText(index));
        lblRange->setText(tabClassification->tabToolTip(index));
        picPeriod->setVisible(key() == QLatin1String("MOVEMENT"));
    }

    void Update_ABC_Classification()
    {
        if (cboClassA->currentText().trimmed().isEmpty() || cboClassB->currentText().trimmed().isEmpty()
            || cboClassC->currentText().trimmed().isEmpty()) {
            refuseAt(cboClassA->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(cboClassA) : cboClassB->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(cboClassB) : cboClassC, Translate(QStringLiteral("Please specify all class.")), Msg::Critical);
            return;
        }
        const Decimal upper = To_Decimal(txtUPLimit->text());
        const Decimal lower = To_Decimal(txtDnLimit->text());
        if (upper.isZero() || lower.isZero() || upper == lower) {
            titledBox(Translate(QStringLiteral("Invalid Upper and/or Lower Limit.")), Msg::Critical);
            return;
        }
        Procedure_Call_Text call(key() == QLatin1String("MOVEMENT") ? QStringLiteral("update_abc_class")
                                                                     : QStringLiteral("update_abc_value"));
        call.arg(codeText(), TypeCode::C)
            .arg(cboClassA->currentText(), TypeCode::C)
            .arg(cboClassB->currentText(), TypeCode::C)
            .arg(cboClassC->currentText(), TypeCode::C)
            .arg(upper.toVariant(), TypeCode::N)
            .arg(lower.toVariant(), TypeCode::N);
        if (key() == QLatin1String("MOVEMENT")) {
            if (cboAvgPeriod->currentText().trimmed().isEmpty() || cboComputePeriod->currentText().trimmed().isEmpty()) {
                refuseAt(cboAvgPeriod->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(cboAvgPeriod) : cboComputePeriod, Translate(QStringLiteral("Please specify calculation periods.")), Msg::Critical);
                return;
            }
            call.arg(cboAvgPeriod->currentText(), TypeCode::C).arg(cboComputePeriod->currentText(), TypeCode::C);
        }
        call.arg(signedOnUserId(), TypeCode::C);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        QApplication::restoreOverrideCursor();
        if (!answer.answered)
            return;
        if (answer.SQLstatus == 0)
            titledBox(Translate(QStringLiteral("Total Record Processed - ")) + answer.sqlmsg, Msg::Information);
        else
            answer.show();
    }

    void Update_Cycle_Count_Setup()
    {
        Procedure_Call_Text call(QStringLiteral("cycle_count_setup"));
        call.arg(codeText(), TypeCode::C);
        for (QLineEdit *box : txtFrequency)
            call.arg(box->text(), TypeCode::C);
        call.arg(txtWorkDay->text(), TypeCode::C).arg(signedOnUserId(), TypeCode::C);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        QApplication::restoreOverrideCursor();
        answer.show();
    }

    QGroupBox *fraABCclass, *fraCycleCount;
    QTabBar *tabClassification;
    QLabel *lblClassification, *lblRange;
    LookupCombo *cboClassA, *cboClassB, *cboClassC, *cboComputePeriod, *cboAvgPeriod;
    QLineEdit *txtUPLimit, *txtDnLimit, *txtWorkDay;
    QLineEdit *txtFrequency[9];
    QWidget *picPeriod;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(AbcClassTool);

} // namespace wms
