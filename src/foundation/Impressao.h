#pragma once
#include <QString>
#include <QStringList>

// Printed text documents (receipts, pre-bills, kitchen tickets, notes, text
// reports): built line by line in a buffer, then sent where this terminal's
// settings say. Also the raw port routines and the layout shared by every document.

// The text buffer of a document (imptexto): its lines in order and the document's
// font size in points. Printers and ports receive the text itself (their own font
// decides); the preview shows it in the receipt size of fonte.INI.
struct ImpTexto {
    QStringList Lines;
    int Fonte = 7;
    void Clear() { Lines.clear(); }
    void Add(const QString& linha) { Lines.append(linha); }
};

// Font sizes of fonte.INI: line 0 for receipts, pre-bills, notes and reports (7
// when missing or no whole number), line 1 for kitchen tickets (14).
int FonteCupom();
int FonteCozinha();
// Empties the buffer and gives it the font of its kind of document.
void IniciaTexto(ImpTexto& imptexto, bool cozinha = false);

// The printers of a terminal and their lines in setup.INI and portas.INI.
enum class Impressora { Conferencia, Pagamento, Cozinha1, Cozinha2, Cozinha3, Cozinha4 };
int LinhaDestino(Impressora impressora);
int LinhaPorta(Impressora impressora);
// Kitchen printer 1 to 4 (any other number is printer 1).
Impressora ImpressoraCozinha(int numero);

// The destination keywords.
inline const QString kVisualizar = QStringLiteral("Visualizar");
inline const QString kNaoImprimir = QStringLiteral("Nao Imprimir");
inline const QString kInformaPorta = QStringLiteral("Informa porta");
inline const QString kMonitorCozinha = QStringLiteral("Monitor Cozinha");

// The buffer's lines are text: the print boundary (PrintDevices::RawPrintout) drops
// any control code from them. The program's own printer commands go here.
struct OpcoesImpressao {
    bool comando = false;    // send the pitch command of setup.INI line 8 first (printer path)
    QStringList fechamento;  // closing commands (the drawer kick), each on a line of its own:
                             // printer and port only, never the preview
    bool cozinha = false;    // a kitchen document: "Monitor Cozinha" is honoured
    QString abertura;        // a command just before the first line (the normal pitch):
                             // printer and port only
};

enum class ResultadoImpressao {
    Impresso,        // sent to the printer or the port
    Visualizado,     // shown in the text preview (returns when it is closed)
    NaoImpresso,     // "Nao Imprimir"
    MonitorCozinha,  // kitchen document: the caller writes its kitchen-monitor rows
    Falhou           // refused or failed; the user has been told once
};

// What a destination text means (keywords compared without the blanks around).
enum class Destino { Visualizar, NaoImprimir, InformaPorta, MonitorCozinha, Impressora };
Destino ClassificaDestino(const QString& destino, bool cozinha);

// Sends the finished buffer (trailer included) where the destination line of
// setup.INI says; "Informa porta" uses the port line of portas.INI ("LPT1" when
// the file does not exist). Failures are shown to the user here, once, and
// answered as Falhou; the caller's database writes are no business of printing.
ResultadoImpressao DirecionaImpressao(const ImpTexto& imptexto, int linhaDestino, int linhaPorta,
                                      const OpcoesImpressao& opcoes = {});
ResultadoImpressao DirecionaImpressao(const ImpTexto& imptexto, Impressora impressora,
                                      const OpcoesImpressao& opcoes = {});

// ---- Text reports ---------------------------------------------------------------
// A text report fills its buffer (IniciaTexto, then Add) and leaves by one route:
//
//   ImpTexto imptexto;
//   IniciaTexto(imptexto);                         // font of fonte.INI line 0 (7)
//   imptexto.Add(Centraliza(QStringLiteral("FATURAMENTO POR PERIODO")));
//   SaidaPagamento(imptexto, CheckBox1->isChecked());   // or SaidaModoImpressora / SaidaVisualizar

// The payment-printer routing of setup.INI line 15 (preview, nothing, the port of
// portas.INI line 1, or a printer after the pitch command of line 8); a ticked
// "Forçar Visualizar" sends it to the preview whatever the settings say.
ResultadoImpressao SaidaPagamento(const ImpTexto& imptexto, bool forcarVisualizar = false);
// The printer-mode routing: ModoImpressora(setup.INI line 15): "J..." pages on the
// current printer (the preview when that fails), "S..." raw to its port
// (PortaModo), "VI" the preview; any other mode sends nothing.
ResultadoImpressao SaidaModoImpressora(const ImpTexto& imptexto);
// Always the text preview.
ResultadoImpressao SaidaVisualizar(const ImpTexto& imptexto);
// The port of a printer mode: "SM1".."SM4" LPT1..LPT4, "S1".."S7" COM1..COM7, else COM1.
QString PortaModo(const QString& modo);
// The text laid out page after page on the current printer, in a fixed-pitch font
// of the buffer's size; false with the reason when it does not print.
bool ImprimeTextoPaginas(const ImpTexto& imptexto, QString* erro = nullptr);

// The pitch command line of setup.INI line 8: character 15 for "1", 14 for "2",
// 18 for "3"; empty (nothing sent) for anything else.
QString ComandoMatricial();
// Legacy printer-mode codes: "1" -> "SM1", "3" -> "S1", "15" -> "MSP", ...; "VI" otherwise.
QString ModoImpressora(const QString& codigo);

// Raw output to one port at a time. AbrePorta tells the user when the port is
// refused or cannot be opened and answers false; EscrevePorta then writes nothing.
bool AbrePorta(const QString& porta);
// The first 42 characters of the line and CR LF. The first failure of an open
// port is shown once; the following lines of that port are dropped.
void EscrevePorta(const QString& linha);
// One of the program's own printer commands on a line of its own (the pitch).
void ComandoPorta(const QString& comando);
void FechaPorta();

// ---- Layout shared by the text documents -------------------------------------

// The text preceded by 18 - ceil(n / 2) blanks, n its length without the blanks
// around (no blanks when the count is below 1).
QString Centraliza(const QString& texto);
QString Tracos();  // 37 "-"
QString Iguais();  // 37 "="

struct DadosEmpresa {
    QString nome, endereco, cidade, estado, cnpj, fax;
};
// The company lines of receipts and slips as the options say: the name; with bit
// 512 the address and the city line (city + `separador` + state); with bit 128 as
// well the "CNPJ: " line. Centred as receipts print them, or as given.
QStringList LinhasEmpresa(const DadosEmpresa& empresa, int opcoesScc5, bool centraliza = true,
                          const QString& separador = QStringLiteral(" "));
// The shared company values loaded at login (NomeEmpresa ... CnpjEmpresa), no FAX.
DadosEmpresa EmpresaAtual();
// The company lines of the slips, uncentred, from EmpresaAtual and OpcoesSCC5: the
// name trimmed and cut to `largura`, city and state joined by "  -  ", each line trimmed.
QStringList LinhasEmpresaComprovante(int largura);
// The company header of pre-bills and receipts: LinhasEmpresa; the telephone
// (unless left out); the rule.
QStringList CabecalhoEmpresa(const DadosEmpresa& empresa, int opcoesScc5, bool telefone = true);
// The same from the shared company values and OpcoesSCC5, with CNPJ and FAX read
// from EMPRESA now.
void CabecalhoEmpresa(ImpTexto& imptexto, bool telefone = true);

// The closing message: the rule, lines 10 and 11 of setup.INI when not blank, the rule.
void MensagemCupom(ImpTexto& imptexto);
// Line 9 of setup.INI (7 when it does not convert).
int LinhasAvanco();
// The feed trailer: LinhasAvanco lines of "." (none when below 1).
void AvancoPapel(ImpTexto& imptexto);
