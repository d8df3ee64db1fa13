#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace wms {

// Every library registers its forms by name at start-up, so that a screen
// opens another folder's form by name without linking to it (business
// folders never include each other).
//
// In a form's source file:
//     WMS_REGISTER_FORM(frmReceipt);
// A library whose forms register this way is linked whole into the program
// ($<LINK_LIBRARY:WHOLE_ARCHIVE,wms_inbound>), otherwise the linker drops
// the registrations of forms nothing else refers to; a library may instead
// offer a register function that main() calls.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *()>;

    static ScreenRegistry &instance();

    // A later registration of the same name replaces the earlier one.
    void add(const QString &formName, Factory factory);
    void remove(const QString &formName);
    // Names are matched without regard to letter case.
    bool contains(const QString &formName) const;
    // A new instance named formName (its objectName), or nullptr when the
    // name is not registered.
    QWidget *create(const QString &formName) const;
    QStringList formNames() const;

private:
    struct Entry
    {
        QString name;
        Factory factory;
    };
    QHash<QString, Entry> m_forms; // lower-cased name -> entry
};

// Message when a dialog is not part of this program yet (the form name goes
// to the log, not to the user).
QString dialogNotAvailableText(const QString &formName);

// Registers one form while static objects are built. It takes a plain
// function, so that start-up stores a pointer without running any of the
// form's own code (a std::function made here would copy through a handler
// compiled beside each form, and so page in code of every screen before the
// sign-on dialog shows).
class ScreenRegistrar
{
public:
    ScreenRegistrar(const char *formName, QWidget *(*factory)());
};

} // namespace wms

#define WMS_REGISTER_FORM(FormClass)                                                                   \
    static const ::wms::ScreenRegistrar wmsFormRegistrar_##FormClass(#FormClass, []() -> QWidget * { \
        return new FormClass;                                                                          \
    })
