#include "foundation/Logon.h"
#include "foundation/Schema.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    KApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kestrom Bares"));
    TLogon logon;
    Logon = &logon;
    logon.DataModuleCreate();
    if (App::Terminated())
        return 0;
    if (!logon.Conectado()) {
        Dialogs::Error(QStringLiteral("Não foi possível abrir o banco de dados."));
        return 1;
    }
    AtualizaBanco(logon);
    QMainWindow w;
    w.setWindowTitle(app.applicationName());
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
