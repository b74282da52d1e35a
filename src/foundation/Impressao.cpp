/*
 * Builds and routes the program's printed text documents, each held as an ImpTexto line buffer.
 * DirecionaImpressao reads a destination line of setup.INI and classifies it. It then previews,
 * skips, writes raw to a port, or sends raw to a printer; ParaImpressora wraps the buffer's lines
 * in the options' opening and closing commands. A separate raw-port path keeps one open port in
 * g_porta: AbrePorta replaces any earlier port, EscrevePorta and ComandoPorta write while it is
 * open and drop it on the first failure, and FechaPorta releases it. Layout helpers give
 * 37-character rules, centring around column 18 and company header lines chosen by option bits.
 */
#include "foundation/Impressao.h"

#include "foundation/Config.h"
#include "foundation/FormVisao.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"

#include <QTextDocument>
#include <memory>

namespace {

const QString kErroImprimir = QStringLiteral("    Erro ao tentar imprimir     ");

void Avisa(const QString& detalhe)
{
    Dialogs::Notice(kErroImprimir + QStringLiteral("\n\n") + detalhe);
}

// A size of 0 or less would give no readable text: it counts as unusable.
int Fonte(int linha, int padrao)
{
    const int v = LeConfigInteiro(Config::Fonte, linha, padrao);
    // A configured size of 0 or below falls back to the default, so a receipt then gets 7 points.
    return v >= 1 ? v : padrao;
}

// The single port of the raw-port routines. It is null when closed or after a write failure.
std::unique_ptr<PrintDevices::Port> g_porta;

// The buffer's text between the commands of the options (the pitch line when given).
PrintDevices::RawPrintout ParaImpressora(const ImpTexto& imptexto, const OpcoesImpressao& opcoes, const QString& passo)
{
    PrintDevices::RawPrintout p;
    // The pitch line is written before the opening command, on its own line.
    if (!passo.isEmpty())
        p.CommandLine(passo);
    p.Command(opcoes.abertura).Lines(imptexto.Lines);
    // Each closing command follows all the text lines, on a line of its own.
    for (const QString& c : opcoes.fechamento)
        p.CommandLine(c);
    return p;
}

}  // namespace

int FonteCupom() { return Fonte(0, 7); }
int FonteCozinha() { return Fonte(1, 14); }

void IniciaTexto(ImpTexto& imptexto, bool cozinha)
{
    imptexto.Clear();
    imptexto.Fonte = cozinha ? FonteCozinha() : FonteCupom();
}

int LinhaDestino(Impressora impressora)
{
    switch (impressora) {
    case Impressora::Conferencia: return SetupIni::DestinoConferencia;
    case Impressora::Pagamento: return SetupIni::DestinoPagamento;
    case Impressora::Cozinha1: return SetupIni::DestinoCozinha1;
    case Impressora::Cozinha2: return SetupIni::DestinoCozinha2;
    case Impressora::Cozinha3: return SetupIni::DestinoCozinha3;
    case Impressora::Cozinha4: return SetupIni::DestinoCozinha4;
    }
    // Only an out-of-range enum value reaches here; it falls back to the pre-bill line.
    return SetupIni::DestinoConferencia;
}

int LinhaPorta(Impressora impressora)
{
    // The port line is the enum's position: Conferencia 0, Pagamento 1, Cozinha1 2, up to Cozinha4
    // 5.
    return static_cast<int>(impressora);
}

Impressora ImpressoraCozinha(int numero)
{
    switch (numero) {
    case 2: return Impressora::Cozinha2;
    case 3: return Impressora::Cozinha3;
    case 4: return Impressora::Cozinha4;
    default: return Impressora::Cozinha1;
    }
}

Destino ClassificaDestino(const QString& destino, bool cozinha)
{
    const QString d = destino.trimmed();
    // "Monitor Cozinha" counts only for kitchen documents. Elsewhere that text falls through and
    // is treated as a printer name.
    if (cozinha && d == kMonitorCozinha)
        return Destino::MonitorCozinha;
    if (d == kVisualizar)
        return Destino::Visualizar;
    if (d == kNaoImprimir)
        return Destino::NaoImprimir;
    if (d == kInformaPorta)
        return Destino::InformaPorta;
    return Destino::Impressora;
}

QString ComandoMatricial()
{
    const QString c = LeConfig(Config::Setup, SetupIni::ComandoMatricial);
    // The text is compared exactly, with no trimming, so " 1" sends no pitch command.
    if (c == QLatin1String("1"))
        return QString(QChar(15));
    if (c == QLatin1String("2"))
        return QString(QChar(14));
    if (c == QLatin1String("3"))
        return QString(QChar(18));
    return {};
}

ResultadoImpressao DirecionaImpressao(const ImpTexto& imptexto, int linhaDestino, int linhaPorta,
                                      const OpcoesImpressao& opcoes)
{
    const QString destino = LeConfig(Config::Setup, linhaDestino);
    switch (ClassificaDestino(destino, opcoes.cozinha)) {
    case Destino::MonitorCozinha:
        return ResultadoImpressao::MonitorCozinha;
    case Destino::Visualizar:
        Visualiza(imptexto.Lines);
        return ResultadoImpressao::Visualizado;
    case Destino::NaoImprimir:
        return ResultadoImpressao::NaoImpresso;
    case Destino::InformaPorta: {
        // portas.INI is read only for this keyword; without the file the port is LPT1.
        const QString porta = ExisteConfig(Config::Portas) ? LeConfig(Config::Portas, linhaPorta)
                                                           : QStringLiteral("LPT1");
        QString erro;
        auto port = PrintDevices::Port::Open(porta, &erro);
        // A refused open and a failed write are both reported once with the driver's text.
        if (!port || !port->Write(ParaImpressora(imptexto, opcoes, QString()), &erro)) {
            Avisa(erro);
            return ResultadoImpressao::Falhou;
        }
        return ResultadoImpressao::Impresso;
    }
    case Destino::Impressora:
        break;
    }
    QString erro;
    // The destination text goes to ChoosePrinter as read, without the trimming that
    // ClassificaDestino applied.
    const QString impressora = PrintDevices::ChoosePrinter(destino);
    // The pitch command is added only on the printer path; the port path above passes none.
    const QString comando = opcoes.comando ? ComandoMatricial() : QString();
    if (!PrintDevices::SendRaw(impressora, ParaImpressora(imptexto, opcoes, comando), QStringLiteral("Kestrom"), &erro)) {
        Avisa(erro);
        return ResultadoImpressao::Falhou;
    }
    return ResultadoImpressao::Impresso;
}

ResultadoImpressao DirecionaImpressao(const ImpTexto& imptexto, Impressora impressora,
                                      const OpcoesImpressao& opcoes)
{
    return DirecionaImpressao(imptexto, LinhaDestino(impressora), LinhaPorta(impressora), opcoes);
}

QString ModoImpressora(const QString& codigo)
{
    // Indexed by the code's number: entries 10 and 11 are both "JT", and 12 is "VI" again.
    static const char* const modos[] = {"VI", "SM1", "SM2", "S1", "S2", "S3", "S4", "S5",
                                         "S6", "S7",  "JT",  "JT", "VI", "SM3", "SM4", "MSP"};
    // The match is exact text against "0".."15", so "01" or " 3" gives "VI".
    for (int i = 0; i < 16; ++i)
        if (codigo == QString::number(i))
            return QString::fromLatin1(modos[i]);
    return QStringLiteral("VI");
}

ResultadoImpressao SaidaPagamento(const ImpTexto& imptexto, bool forcarVisualizar)
{
    if (forcarVisualizar)
        return SaidaVisualizar(imptexto);
    OpcoesImpressao opcoes;
    opcoes.comando = true;
    return DirecionaImpressao(imptexto, Impressora::Pagamento, opcoes);
}

ResultadoImpressao SaidaVisualizar(const ImpTexto& imptexto)
{
    Visualiza(imptexto.Lines);
    return ResultadoImpressao::Visualizado;
}

QString PortaModo(const QString& modo)
{
    static const QStringList lpt{QStringLiteral("SM1"), QStringLiteral("SM2"), QStringLiteral("SM3"), QStringLiteral("SM4")};
    // The list position gives the port number: "SM3" at index 2 gives LPT3.
    if (const int i = int(lpt.indexOf(modo)); i >= 0)
        return QStringLiteral("LPT%1").arg(i + 1);
    for (int n = 1; n <= 7; ++n)
        if (modo == QStringLiteral("S%1").arg(n))
            return QStringLiteral("COM%1").arg(n);
    return QStringLiteral("COM1");
}

ResultadoImpressao SaidaModoImpressora(const ImpTexto& imptexto)
{
    const QString modo = ModoImpressora(LeConfig(Config::Setup, SetupIni::DestinoPagamento));
    if (modo.startsWith(u'J')) {
        QString erro;
        // A failed page print falls back to the preview, and its reason is discarded.
        if (ImprimeTextoPaginas(imptexto, &erro))
            return ResultadoImpressao::Impresso;
        return SaidaVisualizar(imptexto);
    }
    if (modo.startsWith(u'S')) {
        if (!AbrePorta(PortaModo(modo)))
            return ResultadoImpressao::Falhou;
        for (const QString& l : imptexto.Lines)
            EscrevePorta(l);
        // Escreve resets g_porta on the first failure, so null here means a line was lost; the
        // user was already told.
        const bool ok = g_porta != nullptr;
        FechaPorta();
        return ok ? ResultadoImpressao::Impresso : ResultadoImpressao::Falhou;
    }
    if (modo == QLatin1String("VI"))
        return SaidaVisualizar(imptexto);
    // Any other mode, such as "MSP", prints nothing.
    return ResultadoImpressao::NaoImpresso;
}

bool ImprimeTextoPaginas(const ImpTexto& imptexto, QString* erro)
{
    QTextDocument doc;
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    // A size of 0 or below prints at 7 points.
    f.setPointSize(imptexto.Fonte > 0 ? imptexto.Fonte : 7);
    doc.setDefaultFont(f);
    doc.setPlainText(imptexto.Lines.join(u'\n'));
    QString motivo;
    if (PrintDevices::PrintDocument(PrintDevices::CurrentPrinter(), doc, QStringLiteral("Kestrom"), &motivo))
        return true;
    if (erro)
        *erro = motivo;
    return false;
}

bool AbrePorta(const QString& porta)
{
    // Any earlier port is closed first, so at most one is open.
    FechaPorta();
    QString erro;
    g_porta = PrintDevices::Port::Open(porta, &erro);
    if (!g_porta)
        Avisa(erro);
    return g_porta != nullptr;
}

namespace {
void Escreve(const PrintDevices::RawPrintout& p)
{
    if (!g_porta)
        return;
    QString erro;
    if (!g_porta->Write(p, &erro)) {
        // Reset before the notice, so the rest of the document is dropped without further
        // messages.
        g_porta.reset();
        Avisa(erro);
    }
}
}  // namespace

// Control codes are dropped by PrintableText before the cut to 42 characters.
void EscrevePorta(const QString& linha) { Escreve(PrintDevices::RawPrintout().Line(PrintDevices::PrintableText(linha).left(42))); }
void ComandoPorta(const QString& comando) { Escreve(PrintDevices::RawPrintout().CommandLine(comando)); }

void FechaPorta()
{
    g_porta.reset();
}

QString Centraliza(const QString& texto)
{
    const int n = int(texto.trimmed().size());
    // The count uses the trimmed length, but the untrimmed text is prefixed. For "TOTAL", n = 5
    // gives 18 − 3 = 15 blanks; n = 36 gives 0, and the text is returned as is.
    const int brancos = 18 - (n + 1) / 2;
    return brancos >= 1 ? QString(brancos, u' ') + texto : texto;
}

QString Tracos() { return QString(37, u'-'); }
QString Iguais() { return QString(37, u'='); }

QStringList LinhasEmpresa(const DadosEmpresa& empresa, int opcoesScc5, bool centraliza, const QString& separador)
{
    QStringList l{empresa.nome};
    // Bit 128 is checked only inside bit 512, so 128 alone adds no CNPJ line.
    if (TemAcesso(opcoesScc5, 512) == QLatin1String("S")) {
        l << empresa.endereco << empresa.cidade + separador + empresa.estado;
        if (TemAcesso(opcoesScc5, 128) == QLatin1String("S"))
            l << (QStringLiteral("CNPJ: ") + empresa.cnpj.trimmed()).trimmed();
    }
    if (centraliza)
        for (QString& s : l)
            s = Centraliza(s);
    return l;
}

DadosEmpresa EmpresaAtual()
{
    return {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa, {}};
}

QStringList LinhasEmpresaComprovante(int largura)
{
    DadosEmpresa empresa = EmpresaAtual();
    // The name is cut before the lines are built, so the centring-free slip line never exceeds
    // largura.
    empresa.nome = empresa.nome.trimmed().left(largura);
    QStringList l = LinhasEmpresa(empresa, OpcoesSCC5, false, QStringLiteral("  -  "));
    for (QString& s : l)
        s = s.trimmed();
    return l;
}

QStringList CabecalhoEmpresa(const DadosEmpresa& empresa, int opcoesScc5, bool telefone)
{
    QStringList l = LinhasEmpresa(empresa, opcoesScc5);
    if (telefone)
        l << Centraliza((QStringLiteral("Telefone : ") + empresa.fax.trimmed()).trimmed());
    l << Tracos();
    return l;
}

void CabecalhoEmpresa(ImpTexto& imptexto, bool telefone)
{
    // CNPJ and FAX start empty and are queried only when printed; without Logon they stay empty.
    DadosEmpresa e{NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, {}, {}};
    const bool cnpj = TemAcesso(OpcoesSCC5, 512) == QLatin1String("S") && TemAcesso(OpcoesSCC5, 128) == QLatin1String("S");
    if (Logon) {
        if (cnpj)
            e.cnpj = Logon->Valor(QStringLiteral("select CNPJ from EMPRESA")).toString();
        if (telefone)
            e.fax = Logon->Valor(QStringLiteral("select FAX from EMPRESA")).toString();
    }
    imptexto.Lines << CabecalhoEmpresa(e, OpcoesSCC5, telefone);
}

void MensagemCupom(ImpTexto& imptexto)
{
    const QStringList setup = LeConfigLinhas(Config::Setup);
    imptexto.Add(Tracos());
    for (int linha : {int(SetupIni::MensagemCupom1), int(SetupIni::MensagemCupom2)}) {
        const QString m = setup.value(linha);
        // A message is skipped only when blank once trimmed, but it is added with its own blanks.
        // A line beyond the file gives an empty value.
        if (!m.trimmed().isEmpty())
            imptexto.Add(m);
    }
    imptexto.Add(Tracos());
}

int LinhasAvanco()
{
    return LeConfigInteiro(Config::Setup, SetupIni::LinhasAvanco, 7);
}

void AvancoPapel(ImpTexto& imptexto)
{
    // A count below 1 adds no lines.
    for (int i = 0, n = LinhasAvanco(); i < n; ++i)
        imptexto.Add(QStringLiteral("."));
}
