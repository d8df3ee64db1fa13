// Sounds and speech, loaded by the message service the first time one is
// wanted: the multimedia and speech libraries (and what they pull in) stay
// out of the program's start-up.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#ifdef WMS_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif
#ifdef WMS_HAVE_SPEECH
#include <QTextToSpeech>
#endif

extern "C" Q_DECL_EXPORT void wms_media_play(const QString *file)
{
#ifdef WMS_HAVE_MULTIMEDIA
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || !file)
        return;
    // Owned by the application, so that it goes before the application does.
    static QSoundEffect *sound = new QSoundEffect(app);
    sound->setSource(QUrl::fromLocalFile(*file));
    sound->play();
#else
    Q_UNUSED(file);
#endif
}

extern "C" Q_DECL_EXPORT bool wms_media_speak(const QString *text)
{
#ifdef WMS_HAVE_SPEECH
    auto *app = QCoreApplication::instance();
    if (!app || !text || QTextToSpeech::availableEngines().isEmpty())
        return false;
    static QTextToSpeech *speech = new QTextToSpeech(app);
    if (speech->state() == QTextToSpeech::Error)
        return false;
    speech->say(*text);
    return speech->state() != QTextToSpeech::Error;
#else
    Q_UNUSED(text);
    return false;
#endif
}
