#pragma once

#include "setup/SystemConfigPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// The caption page ("LANGUAGE"): for one language, the default labels and the
// site's wording of each, one label changed at a time. Sign-on loads these
// pairs for the user's language.
class SysConfigCaptionPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SysConfigCaptionPage(frmSystemConfig *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override { Load_Caption_Languages(); clearRecord(); }
    void saveRecord() override { UDFCaptionUpdate(); }
    void clearRecord() override;

    void Load_Caption_Languages();
    void grdParameter_Click();
    void Load_Field_Captions(const QString &language);
    void Pick_Field_Caption();
    void UDFCaptionUpdate();

private:
    QWidget *m_frame = nullptr;
    FlexGrid *grdParameter = nullptr;
    QLabel *lblParameter = nullptr;
    FlexGrid *Grid = nullptr;
    QGroupBox *fraCaption = nullptr;
    QLineEdit *txtOrgName = nullptr;
    QLineEdit *txtUdName = nullptr;
    QLineEdit *txtMessage = nullptr;
    int m_languageRow = 0;
    int m_captionRow = 0;
};

// The language page ("LANG_GROUP"): the screen font and character set of a
// language; saving a new language also prepares its captions.
class SysConfigLanguagePage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SysConfigLanguagePage(frmSystemConfig *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override;
    void saveRecord() override { Save_Language_Setting(); }
    void clearRecord() override;

    void cboLanguage_Click();
    void cmdFont_Click();
    void Save_Language_Setting();
    void Load_New_Language_Captions(const QString &language);

private:
    QWidget *m_frame = nullptr;
    LookupCombo *cboLanguage = nullptr;
    QLineEdit *txtFontType = nullptr;
    QPushButton *cmdFont = nullptr;
    QLineEdit *txtFontSize = nullptr;
    QLineEdit *txtCharSet = nullptr;
    QCheckBox *chkDBCS = nullptr;
};

} // namespace wms
