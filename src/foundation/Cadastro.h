#pragma once
// Each rule of the register windows lives in its own file; this header brings them
// all, so a window includes one header.
#include "foundation/CadeiaEnter.h"
#include "foundation/CampoData.h"
#include "foundation/CampoMascara.h"
#include "foundation/CampoNumero.h"
#include "foundation/CampoSimNao.h"
#include "foundation/FotosProduto.h"
#include "foundation/Grade.h"
#include "foundation/JanelaCadastro.h"
#include "foundation/Maiusculas.h"
#include "foundation/SaidaDoCampo.h"
#include "foundation/SelecionaAoEntrar.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// The register binding: the record read by code and written back by ID, the next
// code, the deletion question, and the record on show bound to the window's edits.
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
    bool obrigatorio = false;  // a blank value is refused naming the field
    // What a blank value means where it means a value ("N" for a flag that is on
    // only when "S"); a blank number means 0. Refusals compare values by meaning.
    QString vazio;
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
    // The columns must be filled: a save with one blank is refused naming it.
    void Obrigatorio(const QStringList& colunas);
    // A blank value of the columns means `texto` (see Campo::vazio).
    void VazioComo(const QStringList& colunas, const QString& texto);
};

// A row as a window edits it: every edited column as text (a money column's
// edit shows it with two decimals, "8,50" for "8,5").
struct Registro {
    std::optional<qint64> id;  // none: not written yet
    qint64 codigo = 0;
    QMap<QString, QString> valores;
    // The texts as read: a save finding other values stored refuses to overwrite
    // them, naming the changed fields (AlteradoEmOutroTerminal).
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
// for a required field left blank, a text longer than its column, or a number or
// date that does not read.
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
// becomes the refusal `recusa`. Other database errors throw SqlError.
QString SemConflito(const std::function<QString()>& escrita, const QString& recusa = kGravadoAoMesmoTempo);
// Runs a step that answers its refusal: a refusal is shown as a notice, a database
// error in the error box. True when the step was done.
bool Tenta(const std::function<QString()>& passo);

// Runs a register's deletion, which answers its refusal (empty: done), as Tenta does;
// another terminal saving the row at the same moment makes it the plain refusal
// AlteradoEmOutroTerminal::RecusaExclusao(), nothing deleted.
bool TentaExclui(const std::function<QString()>& exclusao);

// Salva, showing a refusal as a notice and a database error in the error box.
bool Grava(const Tabela& t, Registro& r);
// The statement registers' save: updates the row that holds the code, or inserts one.
// `mostrada` is the grid's row the window shows (columns by name, as the grid read
// them): when it is that row, a change another terminal saved since is not overwritten.
bool GravaPorCodigo(const Tabela& t, qint64 codigo, const QMap<QString, QString>& valores,
                    const QVariantMap& mostrada = {});

// "Deseja Excluir Este Registro ?" (caption "Excluir", default No).
bool PerguntaExclui();

class Grade;
// The statement registers' deletion: the row the grid holds for the code on show
// goes, after the question; nothing is asked when no row holds it. False when a
// refusal or a database error was shown (the caller stops there).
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
    // Deletes the record on show by its ID; afterwards nothing is shown. Refused, the
    // record stays on show.
    void Exclui();

private:
    void Mostra();
    bool Carrega(const std::function<std::optional<Registro>()>& le);
    Tabela tabela_;
    std::optional<Registro> atual_;
    QList<std::pair<QString, QWidget*>> campos_;
};

}  // namespace Cadastro
