#pragma once
#include "foundation/Impressao.h"
#include "platform/ReportBands.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <optional>

class PageReport;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TLogon;

// The selection window of a report. A report window only declares its fields and
// builds its output in Imprime(); the base gives Enter to the next field, digits
// only in period fields with their picker buttons, the print button with its hint,
// the progress bar, the output choice, and closes the shared queries on closing.
// A period field that holds no whole number is refused with a message before
// Imprime() runs; any error of Imprime() is shown once and the print button is
// enabled again.
//
//   class TFormRelDespesa : public TRelatorioBase {          // FormRelDespesa.h
//   public:
//       explicit TFormRelDespesa(QWidget* parent = nullptr)
//           : TRelatorioBase(QStringLiteral("Relatorio de Despesas"), parent)
//       {
//           Edit1 = CampoCaixa(QStringLiteral("do Caixa"));        // "0", picker button beside it
//           Edit2 = CampoCaixa(QStringLiteral("ao Caixa"));
//           AdicionaOpcao();                                        // "Opção": Impressora / Video/Impressora
//       }
//       QLineEdit *Edit1, *Edit2;
//   protected:
//       void Imprime() override {
//           QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
//               QStringLiteral("select DATA, HISTORICO, VALOR from DESPLOJA where CAIXA between ? and ? order by DATA"),
//               {Caixa(Edit1), Caixa(Edit2)}, QStringLiteral("open"));
//           BandReport r = DescricaoDespesa();                     // FormRelDespesaQui.cpp: bands as data
//           r.cabecalho << QStringLiteral("Caixas de N. ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text();
//           r.dados = LeLinhas(q);                                 // reads with the progress bar
//           Mostra(std::move(r));                                  // by the output choice
//       }
//   };
//
// A text report fills an ImpTexto (IniciaTexto first) and sends it with
// SaidaPagamento(imptexto, forcar), SaidaModoImpressora(imptexto) or
// SaidaVisualizar(imptexto) of foundation/Impressao.h.
class TRelatorioBase : public QDialog {
    Q_OBJECT
public:
    explicit TRelatorioBase(const QString& caption, QWidget* parent = nullptr,
                            const QString& imprimir = QStringLiteral("&Imprimir"),
                            const QString& retornar = QStringLiteral("&Retornar"));

    // ---- fields, in the order declared (Enter moves along them, then to the print button)
    // A cash period field: text "0", digits only, a picker button beside it.
    // Two period fields are a range (first, last): a last before the first is refused.
    QLineEdit* CampoCaixa(const QString& rotulo, const QString& inicial = QStringLiteral("0"));
    // A date field "dd/mm/yy" (empty "  /  /  "). Date fields pair up in the order
    // declared (from, to): a pair whose end is before its start is refused.
    QLineEdit* CampoData(const QString& rotulo, const QDate& inicial = {});
    QLineEdit* CampoTexto(const QString& rotulo, const QString& inicial = {});
    // Any other widget as a field (a combo box, a check box with an empty caption, ...).
    void Campo(const QString& rotulo, QWidget* campo);
    // Enter in `campo` goes straight to the print button.
    void EnterImprime(QWidget* campo) { paraImprimir_ << campo; }
    // The window's own text for a last period before the first.
    void MensagemCaixas(const QString& texto) { mensagemCaixas_ = texto; }
    // The radio group "Opção": "Impressora" (0) and "Video/Impressora" (1).
    QButtonGroup* AdicionaOpcao(int inicial = 1);
    // The check box "Forçar Visualizar" (unticked).
    QCheckBox* AdicionaForcarVisualizar(const QString& texto = QStringLiteral("Forçar Visualizar"));

    // The period number of a field (already checked when Imprime runs).
    qint64 Caixa(const QLineEdit* campo) const;
    // The date of a date field; nullopt when it is empty or no date.
    static std::optional<QDate> Data(const QLineEdit* campo);

    // Every row of an open query, moving the progress bar as they are read.
    ReportData LeLinhas(QSqlQuery& q);
    // Moves the bar for row recNo (1-based) of recordCount and keeps the window painted.
    void Progresso(int recNo, int recordCount);
    // A walk over period numbers: step `feitos` of first..last.
    void ProgressoPassos(qint64 feitos, qint64 primeiro, qint64 ultimo);
    // A page report by the output choice: the printer for "Impressora", else the preview.
    void Mostra(PageReport& relatorio);
    void Mostra(BandReport descricao);

    QProgressBar* ProgressBar1;
    QPushButton* BotaoImprimir;
    QPushButton* BotaoRetornar;
    QButtonGroup* Opcao = nullptr;
    QCheckBox* ForcarVisualizar = nullptr;

    // Runs the print action as the button does (tests call it directly).
    void ImprimirClick();

protected:
    // Builds and sends the report; errors may be thrown (SqlError, ...).
    virtual void Imprime() = 0;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Adiciona(const QString& rotulo, QWidget* campo, QWidget* extra = nullptr);
    QFormLayout* campos_;
    QWidget* extras_;
    QList<QWidget*> ordem_;
    QList<QWidget*> paraImprimir_;
    QList<QLineEdit*> caixas_;
    QList<QLineEdit*> datas_;
    QString mensagemCaixas_;
    QElapsedTimer pintura_;
};

// Position of the bar for row recNo (1-based) of recordCount: recNo * 100 div
// (recordCount - 1), kept within 0..100; nullopt for a one-row result.
std::optional<int> PosicaoProgresso(int recNo, int recordCount);
// Steps done of a walk first..last: feitos * 100 div (last - first), within 0..100.
std::optional<int> PosicaoPassos(qint64 feitos, qint64 primeiro, qint64 ultimo);

// The customer search (TFormBusca) of a report window: the chosen customer's code
// and name, nullopt when none was chosen or it is not registered (a database
// error is shown).
struct ClienteEscolhido {
    qint64 codigo = 0;
    QString nome;
};
std::optional<ClienteEscolhido> EscolheCliente(QWidget* parent);

// A focus-out event that moved the focus within the window (not a dialog or
// another window taking it): where a field's exit check runs.
bool PassouAdiante(const QEvent* focusOut);

// The hint of every print button, four lines.
QString DicaImprimir();
// "Número do caixa inválido: " + the text (shown before any SQL runs).
QString MensagemCaixaInvalido(const QString& texto);

// The checks every report window makes before it reads anything: a range whose
// end comes before its start would print an empty report that looks like a
// quiet period, so it is refused with a message and the focus on its end field.
// True when the report may run.
inline const QString kDataFinalAnterior = QStringLiteral("A data final é anterior à data inicial.");
inline const QString kCaixaFinalAnterior = QStringLiteral("O último caixa deve ser maior ou igual ao primeiro.");
bool IntervaloDatas(const QDate& de, const QDate& ate, QWidget* campoAte = nullptr);
bool IntervaloCaixas(qint64 primeiro, qint64 ultimo, QWidget* campoUltimo = nullptr,
                     const QString& mensagem = kCaixaFinalAnterior);
// A period field's number; a text that is no whole number is refused with
// MensagemCaixaInvalido and the focus on the field.
std::optional<qint64> CaixaDoCampo(QLineEdit* campo);

// The company block of a page header from EMPRESA: name, address, city - state, CNPJ.
QStringList LinhasEmpresa(TLogon& logon);
// Numbers through AlinhaDireita with the picture ("0.00", "#,##0.00"), trimmed.
ReportFormat Formato(const QString& picture);
