#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <memory>

class QLibrary;

namespace wms {

// A shared library that the program loads the first time a feature needs
// it, so that start-up does not pay for libraries most sessions never use.
// Without the library the feature answers with errorString() instead.
class SharedLibrary
{
public:
    // One function to resolve: its name and the pointer that receives it.
    struct Symbol
    {
        template <typename Function>
        Symbol(const char *symbolName, Function *&target)
            : name(symbolName), assign([&target](QFunctionPointer f) { target = reinterpret_cast<Function *>(f); })
        {
        }
        const char *name;
        std::function<void(QFunctionPointer)> assign;
    };

    // feature: what the library does, for messages ("barcode");
    // fileName: the library's file as the loader finds it ("libzint.so.2.11").
    SharedLibrary(QString feature, QString fileName);
    ~SharedLibrary();

    // Loads the library and resolves every symbol the first time; later calls
    // answer at once. A failure is not kept: the next call tries again.
    bool load(std::initializer_list<Symbol> symbols);
    // Why the last load failed, for the user: names the feature and the file.
    QString errorString() const;
    QString fileName() const;
    // Another file in place of the library (tests); the next load uses it.
    void setFileName(const QString &fileName);

    // Module of the program itself: beside the program, else in the folder
    // the build put it in. nullptr (and *error) when none loads.
    static std::unique_ptr<QLibrary> loadModule(const QString &name, QString *error = nullptr);
    // A function the program's module exports (its factory): nullptr (and
    // *error) when the module does not load or is not of this version.
    static QFunctionPointer moduleFunction(const QString &name, const char *symbol, QString *error = nullptr);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace wms
