/*
 * Keeps four program-wide lists of callbacks and runs each over a form in the order they were
 * added. The onEvery functions only append, so a step installed twice runs twice. Each runner
 * holds the form in a QPointer and tests it before every callback, because a callback may delete
 * the form.
 */
#include "core/FormSteps.h"

#include "core/UnsavedEdits.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace wms {

namespace {

// A static inside the function is built on first use, so steps can be installed even during static
// initialisation.
std::vector<std::function<void(QWidget *)>> &formLoadedSteps()
{
    static std::vector<std::function<void(QWidget *)>> steps;
    return steps;
}

std::vector<std::function<void(QWidget *)>> &clearSteps()
{
    static std::vector<std::function<void(QWidget *)>> steps;
    return steps;
}
std::vector<std::function<void(QWidget *)>> &clearStartSteps()
{
    static std::vector<std::function<void(QWidget *)>> steps;
    return steps;
}
std::vector<std::function<bool(QWidget *)>> &findStartChecks()
{
    static std::vector<std::function<bool(QWidget *)>> checks;
    return checks;
}
} // namespace

void onEveryFindStart(std::function<bool(QWidget *form)> check)
{
    findStartChecks().push_back(std::move(check));
}

void onEveryFormLoaded(std::function<void(QWidget *form)> step)
{
    formLoadedSteps().push_back(std::move(step));
}

void onEveryClear(std::function<void(QWidget *form)> step)
{
    clearSteps().push_back(std::move(step));
}

void onEveryClearStart(std::function<void(QWidget *form)> step)
{
    clearStartSteps().push_back(std::move(step));
}

bool runEveryClearStep(QWidget *form)
{
    const QPointer<QWidget> kept(form);
    // A cleared screen holds nothing typed before (its own Clear, or its
    // clear after a save), and no document of its keys.
    formFieldsSettled(form);
    formShowsNoDocument(form);
    // A step must not install another Clear step from here: push_back may move the vector under
    // this loop.
    for (const auto &step : clearSteps()) {
        if (!kept)
            return false;
        step(kept);
    }
    // The last step may have deleted the form, which the test inside the loop would not see.
    return !kept.isNull();
}

void runEveryFormLoadedStep(QWidget *form)
{
    const QPointer<QWidget> kept(form);
    for (const auto &step : formLoadedSteps())
        if (kept)
            step(kept);
}

void runEveryClearStartStep(QWidget *form)
{
    const QPointer<QWidget> kept(form);
    for (const auto &step : clearStartSteps())
        if (kept)
            step(kept);
}

bool runEveryFindStartCheck(QWidget *form)
{
    const QPointer<QWidget> kept(form);
    // The first check to answer false ends the Find, and later checks do not run.
    for (const auto &check : findStartChecks())
        if (!kept || !check(kept))
            return false;
    return !kept.isNull();
}

} // namespace wms
