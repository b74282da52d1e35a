#include "foundation/FormPrincipal.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Startup.h"
#include "platform/Andamento.h"
#include "platform/Application.h"
#include "platform/FormAndamento.h"
#include "platform/Sinais.h"
#include "platform/TeclasAdiantadas.h"

#include <QLockFile>
#include <QScreen>

int main(int argc, char** argv)
{
    // Before any thread starts (Qt's, the database library's): every one of them
    // inherits the blocked termination signals, which one thread then waits for.
    Sinais::Bloqueia();
    KApplication app(argc, argv);
    // Keys typed ahead of a window that opens reach it (the burst after F9).
    TeclasAdiantadas::Instala();
    // Tests only: a slow till, each field step and window opening this much later.
    TeclasAdiantadas::DefineDemora(qEnvironmentVariableIntValue("KESTROM_TESTE_DEMORA_MS"));
    Startup::AplicaEstilo();
    // Qt's own dialogs (file picker, print dialog) speak Portuguese too.
    App::InstalaTraducoes();
    QApplication::setApplicationName(App::NomePrograma());
    // Signals act from the first window on: the second copy's notice, a new
    // database's start and its first-user window close on them too. Installed
    // again after the first attach, over the database library's own.
    Sinais::AoTerminar(Sinais::EncerraComoSair);
    // One instance per installation root. A second start says so and ends with a
    // failure status (it ended silently, which looked like a program that never started).
    const std::unique_ptr<QLockFile> instancia = Startup::InstanciaUnica();
    if (!instancia) {
        Startup::AvisaInstanciaAberta();
        return 3;
    }
    // A window from the first second, before anything slow (opening, creating,
    // checking or upgrading the database): a till that shows nothing for seconds
    // is taken for a frozen one and killed.
    TFormAndamento andamento;
    andamento.MostraPartida(QStringLiteral("Iniciando..."));
    Andamento::Instala(&andamento);
    Janelas::RegistraTodas();
    TLogon logon;
    Logon = &logon;
    int r = 0;
    {
        TFormPrincipal principal;
        // Gone before the first window that waits for the user; afterwards it shows
        // only while a long step runs (a report packing months).
        principal.AntesDoLogin = [&andamento] { andamento.FimDaPartida(); };
        // A start ended by a signal (its window closed, nobody logged in) is a clean close.
        if (!principal.FormCreate(logon))
            return App::Terminated() || Sinais::Recebido() ? 0 : 1;
        // The whole screen also where no window manager maximises.
        principal.setGeometry(principal.screen()->availableGeometry());
        principal.showMaximized();
        r = app.exec();
    }
    Logon = nullptr;
    return r;
}
