/*
 * Loads libraries at run time and resolves functions from them by name. An object of the class
 * serves one optional library: load() fills the caller's function pointers once, under a mutex,
 * and leaves a message for errorString() when it fails. The static functions serve the program's
 * own modules, keep no state and report through the error argument instead.
 */
#include "core/SharedLibrary.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <vector>

namespace wms {

struct SharedLibrary::State
{
    QMutex mutex;
    QString feature;
    QString fileName;
    QString error;
    bool loaded = false;
    // Every library loaded stays loaded: pointers resolved from it may live on.
    std::vector<std::unique_ptr<QLibrary>> libraries;
};

SharedLibrary::SharedLibrary(QString feature, QString fileName)
    : d(std::make_unique<State>())
{
    d->feature = std::move(feature);
    d->fileName = std::move(fileName);
}

SharedLibrary::~SharedLibrary() = default;

bool SharedLibrary::load(std::initializer_list<Symbol> symbols)
{
    QMutexLocker lock(&d->mutex);
    // Once loaded, the symbols passed are not looked at, so the first successful call must name
    // every function the feature uses.
    if (d->loaded)
        return true;
    auto library = std::make_unique<QLibrary>(d->fileName);
    if (!library->load()) {
        // The values go into one arg() call, so a percent sign in a file name or loader message is
        // not taken for a placeholder.
        d->error = QStringLiteral("The %1 library (%2) is not installed or cannot be loaded: %3")
                       .arg(d->feature, d->fileName, library->errorString());
        return false;
    }
    for (const Symbol &symbol : symbols) {
        const QFunctionPointer f = library->resolve(symbol.name);
        if (!f) {
            d->error = QStringLiteral("The %1 library (%2) lacks the function %3: it is not the version the program was built for.")
                           .arg(d->feature, d->fileName, QString::fromLatin1(symbol.name));
            return false;
        }
        // Pointers are set one by one: if the third symbol is missing, the first two are already
        // filled. Callers must go by the returned value, not by a pointer being set.
        symbol.assign(f);
    }
    d->libraries.push_back(std::move(library));
    d->error.clear();
    d->loaded = true;
    return true;
}

QString SharedLibrary::errorString() const
{
    QMutexLocker lock(&d->mutex);
    return d->error;
}

QString SharedLibrary::fileName() const
{
    QMutexLocker lock(&d->mutex);
    return d->fileName;
}

void SharedLibrary::setFileName(const QString &fileName)
{
    QMutexLocker lock(&d->mutex);
    d->fileName = fileName;
    // Only the flag is reset; pointers already handed out still lead into the earlier library
    // until the next load() fills them anew.
    d->loaded = false;
}

std::unique_ptr<QLibrary> SharedLibrary::loadModule(const QString &name, QString *error)
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef WMS_MODULE_DIR
    folders << QStringLiteral(WMS_MODULE_DIR);
#endif
    QString why;
    for (const QString &folder : folders) {
        auto library = std::make_unique<QLibrary>(folder + u'/' + name);
        if (library->load())
            return library;
        // The first folder's reason is the one reported.
        if (why.isEmpty())
            why = library->errorString();
    }
    if (error)
        *error = QStringLiteral("The program's module %1 is not installed or cannot be loaded: %2").arg(name, why);
    return nullptr;
}

QFunctionPointer SharedLibrary::moduleFunction(const QString &name, const char *symbol, QString *error)
{
    const auto module = loadModule(name, error);
    if (!module)
        return nullptr;
    // The library stays loaded when its handle goes: the function stays valid.
    const QFunctionPointer function = module->resolve(symbol);
    if (!function && error)
        *error = QStringLiteral("The program's module %1 is not of this version of the program.").arg(name);
    return function;
}

} // namespace wms
