#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

namespace {
bool g_terminated = false;
}

KApplication::KApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        App::ShowException(e);
    } catch (...) {
        Dialogs::Error(QStringLiteral("Erro inesperado."));
    }
    return false;
}

namespace App {
void RequestTerminate()
{
    g_terminated = true;
    QCoreApplication::exit(0);
}
bool Terminated() { return g_terminated; }
void ResetTerminate() { g_terminated = false; }
void ShowException(const std::exception& e)
{
    Dialogs::Error(QString::fromUtf8(e.what()));
}
}  // namespace App

namespace {

// Texts of Qt 6 that its Portuguese catalogue still misses: the file dialogs'
// type column and tooltips show them as "Folder", "File", ...
class Complemento : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fonte, const char*, int) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> textos{
            {"Folder", QStringLiteral("Pasta")},      {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")}, {"Drive", QStringLiteral("Unidade")},
            {"Alias", QStringLiteral("Atalho")},       {"Shortcut", QStringLiteral("Atalho")}};
        return textos.value(QByteArray(fonte));
    }
};

}  // namespace

namespace App {
bool InstalaTraducoes()
{
    static QTranslator qt;
    static Complemento complemento;
    static bool instaladas = false;
    static bool achou = false;
    if (instaladas)
        return achou;
    instaladas = true;
    achou = qt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed first, asked last: Qt's catalogue answers whatever it knows.
    QCoreApplication::installTranslator(&complemento);
    if (achou)
        QCoreApplication::installTranslator(&qt);
    return achou;
}
}  // namespace App
