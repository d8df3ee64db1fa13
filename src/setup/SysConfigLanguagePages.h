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

// The caption page ("LANGUAGE"): for one language (the screen's option grid),
// the default labels and the site's wording of each (its code grid), one
// label changed at a time (fraCaption). Sign-on loads these
// pairs for the user's language.
class SysConfigCaptionPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SysConfigCaptionPage(frmSystemConfig *form);

    Host host() const override { return Host::Parameter; }
    bool hostTitled() const override { return true; }
    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override { Load_Caption_Languages(); }
    void saveRecord() override { UDFCaptionUpdate(); }
    void clearRecord() override;
    void optionRowChosen(int row) override { Q_UNUSED(row); grdParameter_Click(); }
    void rowClicked(int row) override { Q_UNUSED(row); Pick_Field_Caption(); }

    void Load_Caption_Languages();
    void grdParameter_Click();
    void Load_Field_Captions(const QString &language);
    void Pick_Field_Caption();
    void UDFCaptionUpdate();
    QLineEdit *siteTextBox() const { return txtUdName; }

private:
    FlexGrid *grdParameter; // the screen's option grid: the languages
    QLabel *lblParameter;   // the screen's chosen parameter: the language
    FlexGrid *Grid;         // the screen's code grid: the caption pairs
    QGroupBox *fraCaption = nullptr;
    QLineEdit *txtOrgName = nullptr;
    QLineEdit *txtUdName = nullptr;
    QLineEdit *txtMessage = nullptr;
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
    // The caption page's site box, which takes a chosen font too.
    void setCaptionBox(QLineEdit *box) { m_captionBox = box; }
    void clearRecord() override;

    void cboLanguage_Click();
    void cmdFont_Click();
    void Save_Language_Setting();
    void Load_New_Language_Captions(const QString &language);

private:
    QGroupBox *fraLanguage = nullptr;
    LookupCombo *cboLanguage = nullptr;
    QLineEdit *txtFontType = nullptr;
    QPushButton *cmdFont = nullptr;
    QLineEdit *txtFontSize = nullptr;
    QLineEdit *txtCharSet = nullptr;
    QCheckBox *chkDBCS = nullptr;
    QLineEdit *m_captionBox = nullptr;
};

} // namespace wms
