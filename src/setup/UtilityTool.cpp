#include "setup/UtilityTool.h"

#include "setup/UtilityImportLog.h"
#include "setup/frmUtilityMiscell.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/Messages.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wms {

UtilityTool::UtilityTool(frmUtilityMiscell *form, const QStringList &codes)
    : QObject(form)
    , m_form(form)
{
    for (const QString &code : codes)
        m_codes.append(code.trimmed().toUpper());
}

UtilityTool::~UtilityTool() = default;

QString UtilityTool::selectedTool() const
{
    return m_form->Selected_Tool;
}

QString UtilityTool::selectedToolTitle() const
{
    return m_form->Selected_Tool_Title;
}

bool UtilityTool::isSelected() const
{
    return m_codes.contains(m_form->Selected_Tool.trimmed().toUpper());
}

QGroupBox *UtilityTool::codeFrame() const
{
    return m_form->fraCode;
}

QLabel *UtilityTool::codeLabel() const
{
    return m_form->lblCode;
}

LookupCombo *UtilityTool::codeBox() const
{
    return m_form->cboCode;
}

QLineEdit *UtilityTool::codeNameBox() const
{
    return m_form->txtCode;
}

QString UtilityTool::codeText() const
{
    return m_form->cboCode->currentText().trimmed();
}

QPushButton *UtilityTool::updateButton() const
{
    return m_form->cmdUpdate;
}

QPushButton *UtilityTool::update2Button() const
{
    return m_form->cmdUpdate2;
}

void UtilityTool::setUpdateCaption(const QString &caption, bool translated)
{
    m_form->cmdUpdate->setText(translated ? Translate(caption) : caption);
}

void UtilityTool::showUpdate2(const QString &caption, bool translated)
{
    m_form->cmdUpdate2->setText(translated ? Translate(caption) : caption);
    m_form->cmdUpdate2->show();
}

void UtilityTool::setToolLetters(const QString &letters)
{
    m_form->setToolbarLetters(letters);
    if (activeForm() == m_form)
        Set_Toolbar(m_form->formName(), m_form->windowTitle(), letters);
}

void UtilityTool::showFrame(QGroupBox *frame, bool titled)
{
    if (!frame)
        return;
    if (titled)
        frame->setTitle(m_form->Selected_Tool_Title);
    frame->show();
}

const UtilitySharedControls &UtilityTool::shared() const
{
    return m_form->m_shared;
}

QGroupBox *UtilityTool::addFrame(const QString &name, const QString &caption)
{
    QGroupBox *frame = makeFrame(m_form, name, caption);
    m_form->toolArea->addWidget(frame);
    m_form->m_frames.append(frame);
    frame->hide();
    return frame;
}

QString UtilityTool::dataFolder() const
{
    return m_form->importLog().dataFolder();
}

QString UtilityTool::uploadedFolder() const
{
    return m_form->importLog().uploadedFolder();
}

QString UtilityTool::errorFolder() const
{
    return m_form->importLog().errorFolder();
}

QString UtilityTool::tempFolder() const
{
    return m_form->importLog().tempFolder();
}

ImportLogSession &UtilityTool::importLog() const
{
    return m_form->importLog();
}

QString UtilityTool::chooseFile(const QString &title) const
{
    return m_form->chooseFile(title);
}

bool UtilityTool::runToolCall(const QString &sql)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
    if (!answer.answered) {
        // A call that failed was said by ExecuteSQL: nothing more is said.
        if (!answer.failed)
            Show_Message(QStringLiteral("Error! The server gave no answer; nothing was changed."), QString(), Msg::Critical);
        return false;
    }
    answer.show();
    return answer.done();
}

// ---- registry ---------------------------------------------------------------------

UtilityToolRegistry &UtilityToolRegistry::instance()
{
    static UtilityToolRegistry registry;
    return registry;
}

void UtilityToolRegistry::add(const QString &className, Factory factory)
{
    auto at = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const auto &entry) { return entry.first == className; });
    if (at != m_entries.end())
        at->second = std::move(factory);
    else
        m_entries.append({className, std::move(factory)});
}

QList<UtilityToolRegistry::Factory> UtilityToolRegistry::factories() const
{
    auto sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Factory> list;
    for (const auto &entry : sorted)
        list.append(entry.second);
    return list;
}

UtilityToolRegistrar::UtilityToolRegistrar(const char *className, UtilityTool *(*factory)(frmUtilityMiscell *))
{
    UtilityToolRegistry::instance().add(QString::fromLatin1(className), factory);
}

} // namespace wms

#include "moc_UtilityTool.cpp"
