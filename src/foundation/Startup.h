#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLockFile;

// The small rules of the program's start and of the main window's commands,
// as functions of what the settings files hold.
namespace Startup {

// "terminal.ini" beside the program, "templogo.ini" (the central picture) and
// "c:\kestrom\KESSETUP.INI" (printer lines).
QString ArquivoTerminal();
QString ArquivoLogo();
QString ArquivoKessetup();

// True when the text reads as a whole number.
bool EhInteiro(const QString& texto);

// NumTerminal at start: the first line of "terminal.ini" as read when it is a whole
// number ("7" stays "7"), else "01"; nullopt when the file does not exist.
QString NumTerminalInicial(const std::optional<QStringList>& terminalIni);
// The terminal command: the number to keep and write after the input box answered
// resposta (a whole number gets two digits; anything else keeps atual, and "1"
// when that is no number either).
QString NumTerminalDigitado(const QString& resposta, const QString& atual);

// The date-format test: 8 characters with "/" in the 3rd and 6th places.
bool FormatoDataCorreto(const QString& hoje);
// The nine lines of the warning shown when the test fails.
QStringList AvisoData();

struct Impressoras {
    QString porta = QStringLiteral("LPT1");
    QString tipo = QStringLiteral("0");
    QString porta2 = QStringLiteral("LPT1");
    QString porta3 = QStringLiteral("LPT1");
    QString opcao = QStringLiteral("N");
    QString codNormal;
    QString codCondensado;
};
// The five printer values of "KESSETUP.INI" (nullopt: no file, the defaults; a
// missing line is empty) and the two printer codes that follow from the type.
Impressoras LeImpressoras(const std::optional<QStringList>& kessetup);
void AplicaImpressoras(const Impressoras& i);

// The status bar: company and operator.
QString TextoStatus(const QString& empresa, const QString& operador);

// A user whose rights word has bit 256 gets only the service screen.
bool SomenteVenda(int acessoLiberado);

// F2's calculator: program and arguments from "calculator" under [programs] of
// kestrom.ini, else the desktop's calculator found on the path. Empty when none.
QStringList ComandoCalculadora();
// Starts it detached, without a shell; a missing program does nothing.
bool IniciaCalculadora();

// One instance per installation root: the lock file held for the life of the program.
QString ArquivoInstancia();
// The lock when this is the only instance, nullptr when another one runs.
std::unique_ptr<QLockFile> InstanciaUnica(const QString& arquivo = ArquivoInstancia());
// Tells the user that another copy holds the lock (a second start no longer ends
// without a word).
void AvisaInstanciaAberta();

// The program's visual style: Fusion with a light slate palette.
void AplicaEstilo();

}  // namespace Startup
