#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TLogon;

// The payable titles (PAGARQ): what the business owes its suppliers. A title is
// one row; its number is free text that two suppliers may share, so every change
// reaches the row by its ID.
namespace Pagar {

struct Titulo {
    qint64 id = 0;
    QString duplicata;
    qint64 codigo = 0;  // supplier
    QString nome;
    QDate emissao, vencimento, baixa;  // invalid: empty
    Decimal valor, juros;
    QVariant tipo;  // shown by the reports only
    bool Baixado() const { return baixa.isValid(); }
};

inline constexpr int kTamanhoDuplicata = 15;
inline constexpr int kTamanhoNome = 30;

// A typed title number as it is stored and looked up: without control codes
// (ESC, BEL, DEL, C1), trimmed.
QString Numero(const QString& digitado);
// The refusal of a typed number (empty, or longer than its column); empty when it will do.
QString ConfereNumero(const QString& digitado);

// The titles carrying that number (trimmed), oldest first. Throws SqlError.
QList<Titulo> PorNumero(TLogon& logon, const QString& duplicata);
// The title with that ID. Throws SqlError.
std::optional<Titulo> PorId(TLogon& logon, qint64 id);
// Every title, by number (the list window). Throws SqlError.
QList<Titulo> Todos(TLogon& logon);

// What the register window holds in its fields, as typed.
struct Campos {
    QString duplicata, codigo, nome, emissao, vencimento, baixa, valor, juros;
    bool operator==(const Campos&) const = default;
};
// The title's fields as the window shows them: amounts "0.00" trimmed, dates
// "dd/mm/yy" (empty when none).
Campos Mostra(const Titulo& t);

// Writes the fields: into the title the window loaded (`lido`, as it was read), or
// into a new title when there is none. A loaded title that another terminal changed
// since it was read is not written over: refused naming the changed fields
// (AlteradoEmOutroTerminal). A new title is only ever an insert: refused,
// naming the stored title, when a title already holds the number (also one another
// terminal wrote after the caller looked); two terminals registering different
// numbers at the same moment both write theirs. The supplier code must be a registered
// supplier (a changed title may keep the code it already holds). The ID written is
// returned in *gravado. A value that is no number or is negative, or interest that
// is no number, refuses the save; an empty date leaves the stored one; a date that
// does not read refuses the save, naming its field. Another terminal's write to the
// same title at the same moment is waited for, and then refuses this one as above. Answers the refusal
// (nothing written), empty when written. Throws SqlError.
QString Grava(TLogon& logon, const std::optional<Titulo>& lido, const Campos& c, qint64* gravado = nullptr);
// Deletes the title with that ID; false when it was no longer there. Throws SqlError.
bool Exclui(TLogon& logon, qint64 id);

inline const QString kTituloExcluido = QStringLiteral("  Titulo excluido por outro terminal, nada foi gravado  ");
// The number, the stored title's supplier name and code, and its amount.
inline const QString kNumeroJaCadastrado =
    QStringLiteral("  Duplicata %1 ja cadastrada: %2 (fornecedor %3), valor %4. Nada foi gravado  ");
inline const QString kFornecedorNaoCadastrado = QStringLiteral("         Fornecedor não Cadastrado            ");
inline const QString kTituloJaExcluido = QStringLiteral("  Titulo ja excluido por outro terminal  ");
inline const QString kNumeroVazio = QStringLiteral("  O campo \"Duplicata\" precisa ser preenchido  ");
// The field's caption and the text typed there.
inline const QString kDataInvalida = QStringLiteral("  O campo \"%1\" precisa ser uma data (dd/mm/aa): %2  ");
// Asked before the fields typed are replaced by a stored title: its number, the
// supplier's name and code, and its amount.
inline const QString kDescartaDigitado =
    QStringLiteral("  Duplicata %1 ja cadastrada: %2 (fornecedor %3), valor %4. Descartar o que foi digitado e mostrar a "
                   "cadastrada?  ");
// The stored title named as the refusal and the question above name it.
QString Nomeia(const QString& mensagem, const Titulo& t);

// ------------------------------------------------------------------ reports

enum class Relatorio { Baixados, PorPeriodo, PorFornecedor, Emitidos };
enum class Situacao { Abertos = 0, Baixados = 1, Todos = 2 };  // the radio's items

struct Filtro {
    Relatorio relatorio = Relatorio::Baixados;
    QDate de, ate;           // both included
    qint64 fornecedor = 0;   // 0: every supplier
    Situacao situacao = Situacao::Abertos;
};

// The date a report selects and groups its titles on.
QDate DataDoGrupo(Relatorio r, const Titulo& t);
// Whether the title enters the report.
bool Entra(const Filtro& f, const Titulo& t);
// The titles of the report, read with the filter's SQL and kept when they enter,
// in date order (then number, then ID). Throws SqlError.
QList<Titulo> Seleciona(TLogon& logon, const Filtro& f);

// The titles of one grouping date with their day totals.
struct Dia {
    QDate data;
    QList<Titulo> titulos;
    Decimal valor, juros;
};
struct Resumo {
    QList<Dia> dias;
    Decimal valor, juros;  // grand totals
};
// Groups titles already in date order.
Resumo Agrupa(Relatorio r, const QList<Titulo>& titulos);

// The nine cells of a detail line: number (14 characters), supplier code, name,
// the three dates ("  /  /" when none), value and interest ("#,##0.00"), type.
QStringList Celulas(const Titulo& t);
// A total as the reports print it ("#,##0.00").
QString Total(const Decimal& v);

}  // namespace Pagar
