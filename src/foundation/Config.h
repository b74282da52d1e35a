#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// This terminal's settings files: plain text, one value per line, addressed by
// line number from 0. A reader takes one line and applies its own default to an
// empty or unusable value; a writer replaces the whole file (never half written).
// A name without a folder lives in the program's folder ("setup.INI"); a Windows
// path ("c:\kestrom\gaveta.INI") is mapped under the installation root.

// The line's text, as stored; empty when the file or the line does not exist.
QString LeConfig(const QString& arquivo, int linha);
// Every line of the file; empty when it does not exist.
QStringList LeConfigLinhas(const QString& arquivo);
bool ExisteConfig(const QString& arquivo);
// The line as a whole number, or padrao when it is missing or does not convert.
int LeConfigInteiro(const QString& arquivo, int linha, int padrao);
// Replaces the file with the values in line order (CR LF, the terminal's ANSI
// code page). False with the system's reason when it cannot be written.
bool GravaConfig(const QString& arquivo, const QStringList& valores, QString* erro = nullptr);
// For a counter rewritten on every ticket: replaced whole, without waiting for the disk.
bool GravaContador(const QString& arquivo, const QStringList& valores, QString* erro = nullptr);
// Where the file lives on this machine.
QString CaminhoConfig(const QString& arquivo);

// A whole-number text (blanks around allowed), as the settings readers take it.
std::optional<int> Inteiro(const QString& texto);

// The print and device settings files and the lines of setup.INI.
namespace Config {
inline const QString Setup = QStringLiteral("setup.INI");
inline const QString Portas = QStringLiteral("portas.INI");
inline const QString Fonte = QStringLiteral("fonte.INI");
inline const QString Junta = QStringLiteral("junta.INI");
}  // namespace Config

namespace SetupIni {
enum Linha : int {
    TextoTaxaServico = 0,
    PercentualServico = 1,
    CouvertPorPessoa = 2,
    ImprimeConferencia = 3,
    ImprimePedidoCozinha = 4,
    EnviaCozinhaAutomatico = 5,
    ImprimeCupomPagamento = 6,
    VisualizaComanda = 7,
    ComandoMatricial = 8,
    LinhasAvanco = 9,
    MensagemCupom1 = 10,
    MensagemCupom2 = 11,
    DestinoConferencia = 12,
    DestinoCozinha1 = 13,
    DestinoCozinha2 = 14,
    DestinoPagamento = 15,
    GavetaHabilitada = 16,
    ComandoGaveta = 17,
    DestinoCozinha3 = 18,
    DestinoCozinha4 = 19,
    BloqueiaDelivery = 20,
    ForcaPularLinha = 21,
    TextoCouvert = 22,
    Total = 23
};
}  // namespace SetupIni
