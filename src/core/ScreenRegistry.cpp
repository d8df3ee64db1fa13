/*
 * Keeps one program-wide table from a form's name to the function that builds it. Registrars fill
 * the table while static objects are built; a screen later asks for a name and gets a new form.
 * Names are folded to lower case on the way in and on lookup, while the registered spelling is
 * kept for the form's objectName and the list of names.
 */
#include "core/ScreenRegistry.h"

#include <QLoggingCategory>

#include <QWidget>

namespace wms {

ScreenRegistry &ScreenRegistry::instance()
{
    // Built on first use, so a registrar in another source file can run before this file's own
    // static objects exist.
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &formName, Factory factory)
{
    if (formName.isEmpty() || !factory)
        return;
    m_forms.insert(formName.toLower(), Entry{formName, std::move(factory)});
}

void ScreenRegistry::remove(const QString &formName)
{
    m_forms.remove(formName.toLower());
}

bool ScreenRegistry::contains(const QString &formName) const
{
    return m_forms.contains(formName.toLower());
}

QWidget *ScreenRegistry::create(const QString &formName) const
{
    const auto it = m_forms.constFind(formName.toLower());
    if (it == m_forms.constEnd())
        return nullptr;
    QWidget *form = it->factory();
    if (form)
        form->setObjectName(it->name);
    return form;
}

QStringList ScreenRegistry::formNames() const
{
    QStringList names;
    for (const Entry &entry : m_forms)
        names.append(entry.name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

ScreenRegistrar::ScreenRegistrar(const char *formName, QWidget *(*factory)())
{
    ScreenRegistry::instance().add(QString::fromLatin1(formName), factory);
}

Q_LOGGING_CATEGORY(lcDialogs, "wms.dialogs")

QString dialogNotAvailableText(const QString &formName)
{
    // The user reads what is missing, not the program's inner form names.
    qCInfo(lcDialogs).noquote() << "not in this version:" << formName;
    return QStringLiteral("This function is not available in this version.");
}

} // namespace wms
