#pragma once
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"

#include <QGroupBox>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariantMap>
#include <functional>
#include <optional>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQuery;
class QToolButton;

// What every register window shares: the record read by code and written back by
// ID, the next code, the deletion question, the read-only grid, the code field's
// exit step, the Enter chain, upper-case edits and the record's picture.
namespace Cadastro {

// ---------------------------------------------------------------- tables and rows

enum class Tipo { Texto, Inteiro, Numero, Data };

// A column the window edits. Type and width come from the schema.
struct Campo {
    QString coluna;
    QString legenda;  // the caption on screen, named in refusal messages
    Tipo tipo = Tipo::Texto;
    int tamanho = 0;  // characters of a text column (0: not checked)
    bool dinheiro = false;  // a number shown as money: "8,50"
};

// A register table: its code column and the columns its window edits.
struct Tabela {
    QString nome;        // "CLIENTES"
    QString chave;       // "CODIGO" ("CD" for payment forms)
    QString novoId;      // ID of an INSERT: "GEN_ID(OUTROS,1)", or a placeholder the database replaces
    QList<Campo> campos;
    bool chaveTexto = false;  // the code column is text (products: bar codes and words)

    // columns: {column, caption} pairs; types and widths are read from the schema.
    Tabela(const QString& nome, const QString& chave, const QString& novoId,
           const QList<std::pair<QString, QString>>& colunas);
    const Campo* Acha(const QString& coluna) const;
    // The columns hold money: a bound edit shows two decimals and a comma ("8,50").
    void Dinheiro(const QStringList& colunas);
};

// A row as a window edits it: every edited column as text (a money column's
// edit shows it with two decimals, "8,50" for "8,5").
struct Registro {
    std::optional<qint64> id;  // none: not written yet
    qint64 codigo = 0;
    QMap<QString, QString> valores;
    // The texts as read: a save finding other values stored refuses to overwrite them.
    QMap<QString, QString> lidos;
    QString codigoTexto;  // the code of a table whose code column is text
};

// A whole number that fits an INTEGER column ("000012", " 7 ", "3,0"); nullopt otherwise.
std::optional<qint64> CodigoDe(const QString& texto);
// The code with at least that many digits: Formata(7, 6) -> "000007".
QString Formata(qint64 codigo, int digitos);

// Highest code + 1 (1 on an empty table). Throws SqlError.
qint64 ProximoCodigo(const Tabela& t);
// The row with that code (the oldest when an old database repeats it). Throws SqlError.
std::optional<Registro> LeCodigo(const Tabela& t, qint64 codigo);
std::optional<Registro> LeCodigo(const Tabela& t, const QString& codigo);
// The row with the lowest code.
std::optional<Registro> LePrimeiro(const Tabela& t);
// The row with that ID.
std::optional<Registro> LeId(const Tabela& t, qint64 id);

// Converts the texts for writing; answers the refusal message (nothing written)
// for a text longer than its column, or a number or date that does not read.
QString Confere(const Tabela& t, const QMap<QString, QString>& valores, QVariantList* convertidos = nullptr);

// Writes the row by its ID (an INSERT when it has none, then r.id is the new ID).
// Refused with a message, before anything is written, for a text that does not
// fit, a code that another row holds, a row that is no longer there or that
// another terminal changed since it was read. Answers the refusal; database
// errors throw SqlError.
QString Salva(const Tabela& t, Registro& r);
// Deletes the one row with that ID; answers whether it was there. Throws SqlError.
bool Exclui(const Tabela& t, qint64 id);

// Refusals of a write that another terminal's write came before.
inline const QString kExcluidoOutroTerminal = QStringLiteral("  Registro excluido por outro terminal, nada foi gravado  ");
inline const QString kGravadoAoMesmoTempo =
    QStringLiteral("  Outro terminal gravou este registro ao mesmo tempo, tente novamente  ");
// Runs a write that answers its refusal; a conflict with another terminal's write
// becomes the refusal kGravadoAoMesmoTempo. Other database errors throw SqlError.
QString SemConflito(const std::function<QString()>& escrita);
// Runs a step that answers its refusal: a refusal is shown as a notice, a database
// error in the error box. True when the step was done.
bool Tenta(const std::function<QString()>& passo);

// Salva, showing a refusal as a notice and a database error in the error box.
bool Grava(const Tabela& t, Registro& r);
// The statement registers' save: updates the row that holds the code, or inserts one.
bool GravaPorCodigo(const Tabela& t, qint64 codigo, const QMap<QString, QString>& valores);

// "Deseja Excluir Este Registro ?" (caption "Excluir", default No).
bool PerguntaExclui();

class Grade;
// The statement registers' deletion: the row the grid holds for the code on show
// goes, after the question; nothing is asked when no row holds it. False when a
// database error was shown (the caller stops there).
bool ExcluiDoCodigo(Grade* grade, const Tabela& t, const QString& codigo);

// ---------------------------------------------------------------- the record on show

// The record of a data-aware register: edits bound to columns, filled from one
// row and written back to that row by its ID.
class Ficha {
public:
    explicit Ficha(Tabela tabela);

    // The widget (QLineEdit or QLabel) shows that column.
    void Liga(const QString& coluna, QWidget* campo);

    const Tabela& tabela() const { return tabela_; }
    bool Vazia() const { return !atual_.has_value(); }
    bool Nova() const { return atual_ && !atual_->id; }
    qint64 Codigo() const { return atual_ ? atual_->codigo : 0; }
    QString CodigoTexto() const { return atual_ ? atual_->codigoTexto : QString(); }
    std::optional<qint64> Id() const { return atual_ ? atual_->id : std::nullopt; }
    // A column's text as last loaded or set (the edits may differ until Grava).
    QString Valor(const QString& coluna) const;
    // True when the edits or the values set differ from the record as read (a new record always).
    bool Alterada() const;
    // Sets a column both in the record and in its widget (a money column shows "8,50").
    void Define(const QString& coluna, const QString& texto);

    // Loads the row with that code (false, and nothing shown, when there is none).
    bool CarregaCodigo(qint64 codigo);
    // Loads the row with that ID (false, and nothing shown, when it is gone).
    bool CarregaId(qint64 id);
    bool CarregaCodigo(const QString& codigo);
    bool CarregaPrimeiro();
    // A record that exists only on screen until Grava.
    void Novo(qint64 codigo);
    void Novo(const QString& codigo);  // a table whose code is text
    // Shows no record.
    void Limpa();
    // Drops unsaved changes: the edits show the record as loaded; a new record is dropped.
    void Cancela();
    // Collects the edits and writes the record; shows refusals and errors.
    bool Grava();
    // Saves the window's fields over the stored row `gravado` (read again after
    // another terminal changed it), knowingly replacing that terminal's values.
    bool GravaSobre(const Registro& gravado);
    // Deletes the record on show by its ID; afterwards nothing is shown.
    void Exclui();

private:
    void Mostra();
    bool Carrega(const std::function<std::optional<Registro>()>& le);
    Tabela tabela_;
    std::optional<Registro> atual_;
    QList<std::pair<QString, QWidget*>> campos_;
};

// ---------------------------------------------------------------- widgets

// Letters typed into the edit come in upper (or lower) case; text the program
// loads into it shows as stored.
void Maiusculas(QLineEdit* e);
void Minusculas(QLineEdit* e);
// Enter in `de` moves the focus to `para`.
void EnterVai(QWidget* de, QWidget* para);
// Enter in `de` runs the action instead.
void EnterFaz(QWidget* de, std::function<void()> acao);
// Enter moves along the chain, each widget to the next.
void EnterCadeia(const QList<QWidget*>& cadeia);
// A money field: "8,50", "8.50" and "1.234,56" stay as typed (the money reader
// reads them all when the field is checked); a touch screen offers its number keys.
void PontoVirgula(QLineEdit* e);
// ---------------------------------------------------------------- typed numbers and masks

// What a typed number field holds; every money, percentage, quantity and code
// field a person types into is marked with CampoNumero, so one rule reads them all.
enum class TipoNumero { Dinheiro, Percentual, Quantidade, Codigo };

// The range a field of that kind gets unless its meaning asks for another: money
// in cents up to what a NUMERIC(15,3) column holds, percentages from 0 to 100,
// quantities above 0 up to a sane figure, codes as whole numbers an INTEGER holds.
const ValoresDigitados::Faixa& FaixaDe(TipoNumero tipo);

// Marks the edit as a typed number captioned `legenda` (the caption named in its
// refusals). Enter in it, or leaving it for another control of the window, with a
// text that is no number or lies outside `faixa` (the kind's own range when none
// is given) shows the refusal naming the field and puts the focus back on it, the
// text selected; Enter is then not passed on. An empty field passes (the window
// decides what it means). Money and percentage fields also get PontoVirgula. Mark
// it after the window's own key steps on the edit, so the refusal comes before them.
void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo);
void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo, const ValoresDigitados::Faixa& faixa);
// The range of a marked edit (the checks that walk every window).
std::optional<ValoresDigitados::Faixa> FaixaCampo(const QWidget* e);
// Whether the edit is marked, and its caption (the checks that walk every window).
bool CampoMarcado(const QWidget* e);
QString LegendaCampo(const QWidget* e);
// The refusal of a marked edit's text; empty when it reads, or the field is empty.
QString RecusaCampo(const QLineEdit* e);
// A marked edit's amount as it stands, for totals shown while typing: `vazio` for an
// empty field, nullopt (and nothing shown) while it holds a text the rule refuses.
std::optional<Decimal> ValorCampo(const QLineEdit* e, const Decimal& vazio = Decimal());
// Reads a marked edit when the window confirms: its amount, `vazio` for an empty
// field (nullopt refuses an empty field as no number). On a refusal it shows the
// message naming the field, puts the focus back there and answers nullopt.
std::optional<Decimal> LeCampo(QLineEdit* e, std::optional<Decimal> vazio = Decimal());

// The one rule for where the keys typed into a field land, however it is entered
// (Tab, Enter, a click, a click into the field already focused, the window's own
// focus, the return from a message box). A value the window put in the field (a
// preset, a default, a proposal) is selected, so the first key replaces it instead
// of joining it ("1" + "02" read "102"); what the person typed stays as it is when
// the keyboard enters the field again (a click entering it selects it too). A
// masked field starts at its first position, or with its whole text selected, and
// a key or click that would leave its cursor where nothing can be typed (past the
// end of a full date) moves it to the first blank or selects the whole text, so no
// typed digit is dropped. Typed number fields (CampoNumero) and masks get it too.
void SelecionaAoEntrar(QLineEdit* e);
// The same rule for every other field of the program as it first takes the focus,
// for the values it holds (a code, an amount, a date, a letter S/N); a name or a
// message loaded into a field is left as it is. Installed once, with the windows.
void InstalaEntradaGeral();
// Whether the edit follows that rule (the checks that walk every window).
bool EntradaMarcada(const QWidget* e);
// A masked field (a date, a period) under that rule.
void CampoMascara(QLineEdit* e, const QString& mascara);
// Whether the edit's mask came through CampoMascara (the checks that walk every window).
bool MascaraMarcada(const QWidget* e);

// A one-letter answer: upper case, and the letter typed replaces the one in the
// field, selected or not; the field follows SelecionaAoEntrar.
void UmaLetra(QLineEdit* e);
// An S/N field captioned `legenda`: a one-letter answer ("N" typed over "S" gives
// "N"); left, or Enter pressed, holding anything but S or N, it shows the refusal
// naming the field and keeps the focus.
void CampoSimNao(QLineEdit* e, const QString& legenda);
bool SimNaoMarcado(const QWidget* e);
// The refusal of an S/N field's text; empty for "S" or "N".
QString RecusaSimNao(const QLineEdit* e);
// Reads an S/N field when the window confirms: "S" or "N", or nullopt after the
// refusal naming the field was shown and the focus put back there.
std::optional<QString> LeSimNao(QLineEdit* e);

// Runs `aoMostrar` when the window is first shown and `aoFechar` whenever it closes.
void Ciclo(QWidget* janela, std::function<void()> aoMostrar, std::function<void()> aoFechar);
// Runs `passo` when the focus leaves the widget for another one of the same window.
// Run through SaidaDoCampo.
void AoSair(QWidget* w, std::function<void()> passo);
// Runs a field's exit step as the focus goes from `campo` to `destino`. The window
// never closes on a focus change: a close() the step asks for is refused. When a
// click took the focus there, the step may keep it in its own field (a refusal it
// told) but never sends it on to a third control: the keys typed next go where the
// user clicked.
void SaidaDoCampo(QWidget* campo, QWidget* destino, bool clique, const std::function<void()>& passo);
// The window's heading, in a larger bold font.
QLabel* Titulo(const QString& texto, QWidget* parent);
// The row of buttons at the foot of a register.
QHBoxLayout* Botoes(const QList<QWidget*>& botoes);
// The captions of a statement register's buttons: "Novo", "Excluir", "Retornar".
void LegendasComando(QToolButton* novo, QToolButton* exclui, QToolButton* retorna);
// The "Icone do Produto" box: the picture and its "&Alterar Imagem" button.
QGroupBox* PainelImagem(QWidget* parent, QLabel** imagem, QPushButton** altera);
// The navigator's four buttons (first, prior, next, last); a click runs `clique` with 0 to 3.
QWidget* Navegador(QWidget* parent, std::function<void(int botao)> clique);
// A button that never takes the focus (a click leaves the current field's exit step alone).
QToolButton* BotaoRapido(const QString& texto, QWidget* parent);

// A register that opens on its search offers "Novo" there, so that a new record
// is one click away and not only behind Escape. While the opener holds one, the
// next search window created shows the button; pressing it closes the search and
// Pedido() turns true.
class BuscaComNovo {
public:
    BuscaComNovo();
    ~BuscaComNovo();
    BuscaComNovo(const BuscaComNovo&) = delete;
    BuscaComNovo& operator=(const BuscaComNovo&) = delete;
    bool Pedido() const { return pedido_; }

private:
    friend QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay);
    bool pedido_ = false;
};
// For a search window: its "&Novo" button, put right-aligned in a new row at the
// end of the layout, when its opener offers one (the offer is taken, so windows
// the search opens get none), else nullptr.
QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay);

// A titled group of exclusive choices.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& titulo, const QStringList& itens, int colunas, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int i);
    QList<QRadioButton*> botoes;
};

// A read-only grid of a query's rows; every row keeps all its columns.
class Grade : public QTableWidget {
    Q_OBJECT
public:
    Grade(const QStringList& colunas, QWidget* parent);
    // Shows the rows of an executed query; keeps the current row number when it can.
    void Carrega(QSqlQuery& q);
    // Runs the select on the named shared query and shows its rows; an error goes to the error box.
    void Abre(const QString& consulta, const QString& sql, const QVariantList& valores = {});
    int Linhas() const { return linhas_.size(); }
    // The current row's columns (upper-case names); empty when the grid is empty.
    QVariantMap Atual() const;
    QVariant Valor(const QString& coluna) const { return Atual().value(coluna.toUpper()); }
    bool Posiciona(const QString& coluna, const QVariant& valor);
    void Primeira();
    // The ID of the row whose code column holds the code typed in the window, the
    // grid moved onto it (the current row when it holds it); null when none does.
    QVariant IdDoCodigo(const QString& chave, const QString& codigo);
    // The column shows money: decimal comma, two decimals, right-aligned.
    void Dinheiro(const QString& coluna) { dinheiro_ << coluna.toUpper(); }

signals:
    // The current row was clicked, moved to, or a key went down or up.
    void Mudou();
    // A double click, or Enter.
    void Escolheu();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QStringList colunas_;
    QStringList dinheiro_;
    QList<QVariantMap> linhas_;
};

// ---------------------------------------------------------------- pictures

// "c:\kestrom\bares\imagens\" + prefix + code + ".jpg"; empty for an empty code or
// a name that would leave the pictures' folder.
QString ArquivoImagem(const QString& prefixo, const QString& codigo);
// The picture box's size for a picture: 47 pixels high and W / r wide, r = H / 47
// rounded; nullopt when r is 0 (under 24 pixels high).
std::optional<QSize> TamanhoMiniatura(const QSize& original);
// Shows the record's picture: a whole-number code is first rewritten with six
// digits in the code field (any other text trimmed); no file leaves the box empty.
void MostraImagem(QLabel* imagem, QLineEdit* codigo, const QString& prefixo);
// Scales the picture file `origem` and puts it in place of `destino`, which is
// replaced only once the new one is written. Answers the refusal, empty when done.
QString GravaImagem(const QString& origem, const QString& destino);
// "&Alterar Imagem": picks a file, stores it for the code and shows it.
void AlteraImagem(QWidget* parent, QLabel* imagem, QLineEdit* codigo, const QString& prefixo);

}  // namespace Cadastro
