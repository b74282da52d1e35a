/*
 * Manages payable titles in PAGARQ. It reads rows into Titulo, turns them into the text a window
 * shows (Campos), and saves typed Campos after checking the number, amounts, dates, supplier,
 * duplicates and changes made by other terminals, all inside a retried transaction. It also
 * deletes titles and selects, sorts and groups them for four reports, each keyed by one of the
 * title's dates. Every read goes through Le with kColunas, whose order the positional reads in
 * DaLinha depend on.
 */
#include "finance/Pagar.h"

#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/ValoresDigitados.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace Pagar {

namespace {

// DaLinha reads these by position, so this order must match its indexes 0 to 9.
const QString kColunas = QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO");

Titulo DaLinha(const QSqlQuery& q)
{
    Titulo t;
    t.id = q.value(0).toLongLong();
    t.duplicata = q.value(1).toString();
    t.codigo = q.value(2).toLongLong();
    t.nome = q.value(3).toString();
    t.emissao = q.value(4).toDate();
    t.vencimento = q.value(5).toDate();
    t.baixa = q.value(6).toDate();
    t.valor = Decimal::FromVariant(q.value(7));
    t.juros = Decimal::FromVariant(q.value(8));
    // TIPO stays a QVariant so that a null can be told apart; Celulas prints an empty cell for it.
    t.tipo = q.value(9);
    return t;
}

// The fields a window shows, by column, to tell a title changed by another terminal.
AlteradoEmOutroTerminal::Textos Textos(const Campos& c)
{
    // This text is compared with the same text built from the row read again at save time; ID and
    // TIPO are not part of the comparison.
    return {{QStringLiteral("DUPLICATA"), c.duplicata}, {QStringLiteral("CODIGO"), c.codigo},
            {QStringLiteral("NOME"), c.nome},           {QStringLiteral("EMISSAO"), c.emissao},
            {QStringLiteral("VENCIMENTO"), c.vencimento}, {QStringLiteral("BAIXA"), c.baixa},
            {QStringLiteral("VALOR"), c.valor},         {QStringLiteral("JUROS"), c.juros}};
}

// The window's captions of those columns.
QString Legenda(const QString& coluna)
{
    static const QMap<QString, QString> legendas{
        {QStringLiteral("DUPLICATA"), QStringLiteral("Duplicata")},   {QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
        {QStringLiteral("NOME"), QStringLiteral("Fornecedor")},       {QStringLiteral("EMISSAO"), QStringLiteral("Emissao")},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento")}, {QStringLiteral("BAIXA"), QStringLiteral("Baixa")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},           {QStringLiteral("JUROS"), QStringLiteral("Juros")}};
    // A column without a caption is shown under its own name.
    return legendas.value(coluna, coluna);
}

// A title read again at its save, in the form the window shows it.
const AlteradoEmOutroTerminal::Linha& LinhaTitulo()
{
    // Built once. The reader turns a reread row into the window's text through DaLinha and Mostra,
    // so both sides of the comparison use the same formatting.
    static const AlteradoEmOutroTerminal::Linha l{QStringLiteral("PAGARQ"), kColunas,
                                                  [](const QSqlQuery& q) { return Textos(Mostra(DaLinha(q))); }, Legenda};
    return l;
}

QList<Titulo> Le(TLogon& logon, const QString& resto, const QVariantList& valores)
{
    // The remaining text is appended after the table name, so callers pass WHERE or ORDER BY
    // clauses, with values bound in order.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("PagArq"), QStringLiteral("select %1 from PAGARQ %2").arg(kColunas, resto),
                                    valores, QStringLiteral("open"));
    QList<Titulo> r;
    while (q.next())
        r << DaLinha(q);
    q.finish();
    return r;
}

// An invalid or null date shows as an empty field.
QString Data(const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); }
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("0.00"), 12, v).trimmed(); }

// A typed date: nullopt for an empty field, an invalid date for one that does not read.
std::optional<QDate> DataDigitada(const QString& texto)
{
    // Slashes are removed first so that an empty mask like "  /  /" counts as empty; the original
    // text is still what gets parsed.
    QString t = texto;
    t.remove(u'/');
    if (t.trimmed().isEmpty())
        return std::nullopt;
    // An invalid date means something was typed but does not read, which Grava refuses.
    return PtBr::ParseDate(texto).value_or(QDate());
}

}  // namespace

// Checking, storing and lookup all use this cleaned form, so " 123 " and "123" name the same
// title.
QString Numero(const QString& digitado) { return ValoresDigitados::SemControles(digitado).trimmed(); }

QString ConfereNumero(const QString& digitado)
{
    const QString numero = Numero(digitado);
    if (numero.isEmpty())
        return kNumeroVazio;
    // The limit is counted with ValoresDigitados::Caracteres on the cleaned number.
    if (ValoresDigitados::Caracteres(numero) > kTamanhoDuplicata)
        return QStringLiteral("  O numero do titulo tem mais de %1 caracteres  ").arg(kTamanhoDuplicata);
    return {};
}

QString Nomeia(const QString& mensagem, const Titulo& t)
{
    // The message's %1 to %4 receive the number, the supplier's name, the supplier's code and the
    // value.
    return mensagem.arg(t.duplicata.trimmed(), t.nome.trimmed(), QString::number(t.codigo), Total(t.valor));
}

QList<Titulo> PorNumero(TLogon& logon, const QString& duplicata)
{
    // Titles sharing a number come out ordered by ID, so the first one is the lowest ID.
    return Le(logon, QStringLiteral("where DUPLICATA = ? order by ID"), {Numero(duplicata)});
}

std::optional<Titulo> PorId(TLogon& logon, qint64 id)
{
    const QList<Titulo> r = Le(logon, QStringLiteral("where ID = ?"), {id});
    if (r.isEmpty())
        return std::nullopt;
    // An ID matches at most one row here; the first is taken.
    return r.first();
}

QList<Titulo> Todos(TLogon& logon) { return Le(logon, QStringLiteral("order by DUPLICATA, ID"), {}); }

Campos Mostra(const Titulo& t)
{
    Campos c;
    c.duplicata = t.duplicata;
    c.codigo = QString::number(t.codigo);
    c.nome = t.nome;
    c.emissao = Data(t.emissao);
    c.vencimento = Data(t.vencimento);
    c.baixa = Data(t.baixa);
    c.valor = Valor(t.valor);
    c.juros = Valor(t.juros);
    return c;
}

QString Grava(TLogon& logon, const std::optional<Titulo>& lido, const Campos& c, qint64* gravado)
{
    // All checks on the typed fields run before any database work, and each refusal is returned as
    // text.
    if (QString r = ConfereNumero(c.duplicata); !r.isEmpty())
        return r;
    const QString numero = Numero(c.duplicata);
    // A value that is no number is refused: stored as 0 it would hide a wrong amount.
    // Both are money in cents, as their fields take them: a fraction of a cent is refused.
    Decimal valor, juros;
    // Valor must be an amount in cents without sign; Juros may carry a sign.
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Valor"), c.valor, &valor, ValoresDigitados::kDinheiro);
        !r.isEmpty())
        return r;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Juros"), c.juros, &juros, ValoresDigitados::kDinheiroComSinal);
        !r.isEmpty())
        return r;
    // A code that does not read is always refused by the supplier check below, so the 0 from
    // value_or is never written.
    const std::optional<qint64> codigo = Cadastro::CodigoDe(c.codigo);

    // Each date goes into the statement only when typed; one that does not read
    // stops the save, naming its field, so that nothing typed is lost without a word.
    QStringList sets = {QStringLiteral("VALOR = ?"), QStringLiteral("CODIGO = ?"), QStringLiteral("NOME = ?"),
                        QStringLiteral("JUROS = ?")};
    // Values are bound in the same order as the SET clauses; the ID is appended last for the
    // WHERE.
    QVariantList valores = {SqlDecimal(valor), codigo.value_or(0),
                            ValoresDigitados::Corta(ValoresDigitados::SemControles(c.nome), kTamanhoNome),
                            SqlDecimal(juros)};
    const struct {
        const char* coluna;
        const char* legenda;  // the window's caption
        const QString& texto;
    } datas[] = {{"EMISSAO", "Emissao", c.emissao}, {"VENCIMENTO", "Vencimento", c.vencimento}, {"BAIXA", "Baixa", c.baixa}};
    // A blank date adds no SET clause: a loaded title keeps its stored date, and a new one keeps
    // whatever the insert left in that column.
    for (const auto& d : datas) {
        const auto data = DataDigitada(d.texto);
        if (!data)
            continue;
        if (!data->isValid())
            return kDataInvalida.arg(QLatin1String(d.legenda), ValoresDigitados::SemControles(d.texto).trimmed());
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(d.coluna));
        valores << *data;
    }

    qint64 alvo = 0;
    // The retry wrapper may run this more than once; every run sets alvo again before using it.
    const auto escreve = [&]() -> QString {
        bool confereFornecedor = true;
        if (lido) {
            // nullopt means the row is gone; an empty text means nothing changed since it was
            // loaded; any other text is the refusal to show.
            const auto recusa = AlteradoEmOutroTerminal::Confere(logon, LinhaTitulo(), lido->id, Textos(Mostra(*lido)));
            if (!recusa)
                return kTituloExcluido;
            if (!recusa->isEmpty())
                return *recusa;
            alvo = lido->id;
            // A title whose supplier has gone from the register can still be settled.
            confereFornecedor = !codigo || *codigo != lido->codigo;
        } else {
            // Never two titles under one number: touching the one-row GeraID makes two
            // terminals registering titles wait for each other, so the look-up below
            // sees the title the other one committed.
            logon.Executa(QStringLiteral("update GeraID set ID = ID"));
            if (const QList<Titulo> guardados = PorNumero(logon, numero); !guardados.isEmpty())
                return Nomeia(kNumeroJaCadastrado, guardados.first());
        }
        if (confereFornecedor
            && (!codigo
                || logon.Valor(QStringLiteral("select first 1 CODIGO from FORNECEDOR where CODIGO = ?"), {*codigo})
                       .isNull()))
            return kFornecedorNaoCadastrado;
        if (!lido) {
            // A new title is inserted with only ID and DUPLICATA; the single update below then
            // fills the rest for new and loaded titles alike.
            alvo = logon.GeraId(QStringLiteral("PAGARQ"));
            logon.Executa(QStringLiteral("insert into PAGARQ (ID, DUPLICATA) values (?, ?)"), {alvo, numero});
        }
        QVariantList v = valores;
        v << alvo;
        // Any row count other than one means the title is no longer there.
        if (logon.Executa(QStringLiteral("update PAGARQ set %1 where ID = ?").arg(sets.join(QStringLiteral(", "))), v) != 1)
            return kTituloExcluido;
        return QString();
    };
    const auto fim = [&](const QString& recusa) {
        // The ID is written out only on success, and a null gravado is allowed.
        if (recusa.isEmpty() && gravado)
            *gravado = alvo;
        return recusa;
    };

    // The terminal that waited for the other's commit (on GeraID for a new title, on
    // the title's row for a loaded one) gets an update conflict: it tries again in a
    // new transaction, which sees that commit, so another number is written, and the
    // same number, or a title changed meanwhile, gets the plain refusal.
    return fim(Cadastro::SemConflito([&] {
        return RepeteEmConflito([&] {
            Transacao tr(logon);
            const QString recusa = escreve();
            // A refusal leaves the transaction uncommitted.
            if (recusa.isEmpty())
                tr.Commit();
            return recusa;
        });
    }));
}

bool Exclui(TLogon& logon, qint64 id)
{
    // True only when exactly one row went; a missing ID gives false.
    return logon.Executa(QStringLiteral("delete from PAGARQ where ID = ?"), {id}) == 1;
}

// ------------------------------------------------------------------ reports

QDate DataDoGrupo(Relatorio r, const Titulo& t)
{
    // Each report groups its titles by one date: settlement, due date or issue date.
    switch (r) {
    case Relatorio::Baixados:
        return t.baixa;
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        return t.vencimento;
    case Relatorio::Emitidos:
        return t.emissao;
    }
    // Reached only by a value outside the enum; the invalid date excludes the title in Entra.
    return {};
}

bool Entra(const Filtro& f, const Titulo& t)
{
    const QDate d = DataDoGrupo(f.relatorio, t);
    // A title without the report's date, such as an unsettled one in Baixados, is excluded. Both
    // bounds are inclusive.
    if (!d.isValid() || d < f.de || d > f.ate)
        return false;
    // The supplier filter does not apply to Baixados, and a supplier of 0 means all suppliers.
    if (f.relatorio != Relatorio::Baixados && f.fornecedor != 0 && t.codigo != f.fornecedor)
        return false;
    // The open/settled choice applies only to the due-date reports.
    if (f.relatorio == Relatorio::PorPeriodo || f.relatorio == Relatorio::PorFornecedor) {
        if (f.situacao == Situacao::Abertos && t.Baixado())
            return false;
        if (f.situacao == Situacao::Baixados && !t.Baixado())
            return false;
    }
    return true;
}

QList<Titulo> Seleciona(TLogon& logon, const Filtro& f)
{
    QString coluna;
    switch (f.relatorio) {
    case Relatorio::Baixados:
        coluna = QStringLiteral("BAIXA");
        break;
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        coluna = QStringLiteral("VENCIMENTO");
        break;
    case Relatorio::Emitidos:
        coluna = QStringLiteral("EMISSAO");
        break;
    }
    // The query narrows the rows by date and supplier; Entra then applies the same tests in memory
    // along with the open/settled choice.
    QString resto = QStringLiteral("where (%1 between ? and ?)").arg(coluna);
    QVariantList valores = {f.de, f.ate};
    if (f.relatorio != Relatorio::Baixados && f.fornecedor != 0) {
        resto += QStringLiteral(" and CODIGO = ?");
        valores << f.fornecedor;
    }
    QList<Titulo> r;
    for (const Titulo& t : Le(logon, resto, valores))
        if (Entra(f, t))
            r << t;
    // The stable sort orders titles by the group date, then by number, then by ID, which is the
    // order Agrupa needs.
    std::stable_sort(r.begin(), r.end(), [&](const Titulo& a, const Titulo& b) {
        const QDate da = DataDoGrupo(f.relatorio, a), db = DataDoGrupo(f.relatorio, b);
        if (da != db)
            return da < db;
        if (a.duplicata != b.duplicata)
            return a.duplicata < b.duplicata;
        return a.id < b.id;
    });
    return r;
}

Resumo Agrupa(Relatorio r, const QList<Titulo>& titulos)
{
    Resumo s;
    for (const Titulo& t : titulos) {
        const QDate d = DataDoGrupo(r, t);
        // Agrupa expects titles sorted by group date: it starts a new day whenever the date
        // changes, so dates A, A, B give two days and A, B, A would give three.
        if (s.dias.isEmpty() || s.dias.last().data != d)
            s.dias << Dia{d, {}, {}, {}};
        Dia& dia = s.dias.last();
        dia.titulos << t;
        dia.valor += t.valor;
        dia.juros += t.juros;
        // The grand totals add up every title, across all days.
        s.valor += t.valor;
        s.juros += t.juros;
    }
    return s;
}

// Unlike the trimmed values in Mostra, this text groups thousands.
QString Total(const Decimal& v) { return AlinhaDireita(QStringLiteral("#,##0.00"), 12, v).trimmed(); }

QStringList Celulas(const Titulo& t)
{
    // A blank date prints as an empty mask "  /  /" in the report rather than as an empty cell.
    const auto data = [](const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QStringLiteral("  /  /"); };
    // The title number is cut to 14 characters to fit its column.
    return {t.duplicata.left(14), QString::number(t.codigo), t.nome, data(t.emissao), data(t.vencimento), data(t.baixa),
            Total(t.valor), Total(t.juros), t.tipo.isNull() ? QString() : t.tipo.toString()};
}

}  // namespace Pagar
