/*
 * Implements the product register's rules and writes on the shared Logon connection. Codes are
 * normalised with the code field's six-digit rule and checked against a reserved prefix and the
 * column width. The next code comes from the highest stored one. Writes that touch several rows
 * (opening stock, delete, sizes) run in one Transacao, committed at the end. Size names are the
 * LOCAL column of the MOEDA rows, read and written by position.
 */
#include "foundation/Produtos.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ProductCode.h"

namespace Produtos {

namespace {

// The width checks of the register columns, with the registers' own refusal text.
QString Cabe(const QString& tabela, const QString& coluna, const QString& legenda, const QString& texto)
{
    // Builds a one-column table description so Cadastro::Confere checks the text against that
    // column's width with the register's wording; callers treat an empty answer as no refusal.
    const Cadastro::Tabela t(tabela, QStringLiteral("ID"), QString(), {{coluna, legenda}});
    return Cadastro::Confere(t, {{coluna, texto}});
}

}  // namespace

// Accents go before trimming and the six-digit rule, so " 12 " becomes "000012".
QString NormalizaCodigo(const QString& digitado) { return SeisDigitos(TiraAcento(digitado).trimmed()); }

QString RecusaCodigo(const QString& codigo)
{
    // Case-insensitive, so "prato1" is refused too.
    if (codigo.startsWith(QLatin1String("PRATO"), Qt::CaseInsensitive))
        return QStringLiteral("          Palavra \"PRATO\" é reservado ao sistema         ");
    return Cabe(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QStringLiteral("Codigo"), codigo);
}

QString ProximoCodigo()
{
    // Text order picks the highest code.
    const QVariant maior =
        Logon->Valor(QStringLiteral("select first 1 codigo from produtos where codigo is not null order by codigo desc"));
    if (maior.isNull())
        return QStringLiteral("000001");
    qint64 n = 0;
    if (!EhInteiro(maior.toString(), &n))
        return QString();
    // A stored "000123" reads as 123 and gives "000124"; a highest code that is a word or a
    // 13-digit bar code fails EhInteiro and answers empty.
    return SeisDigitos(QString::number(n + 1));
}

bool TemMovimento(const QString& codigo)
{
    return !Logon->Valor(QStringLiteral("select first 1 id from estfic where codigo = ?"), {codigo}).isNull();
}

QString GravaEstoqueInicial(const QString& codigo, Decimal quantidade, const QDate& hoje)
{
    return Cadastro::SemConflito([&]() -> QString {
        Transacao tr;
        // Holding the product row keeps a delete and a second opening stock out until the commit.
        if (Logon->Executa(QStringLiteral("update produtos set codigo = codigo where codigo = ?"), {codigo}) == 0)
            return Cadastro::kExcluidoOutroTerminal;
        // Checked only after the row lock, so another terminal's opening stock, committed first,
        // is seen here.
        if (TemMovimento(codigo))
            return QStringLiteral("  Estoque inicial ja informado por outro terminal  ");
        Logon->Executa(QStringLiteral("insert into estfic (id,codigo,data,historico,entrada) "
                                      "values (GEN_ID(estfic,1), ?, ?, 'Estoque Inicial', ?)"),
                       {codigo, hoje, SqlDecimal(quantidade)});
        tr.Commit();
        return QString();
    });
}

bool Exclui(qint64 id, const QString& codigo)
{
    Transacao tr;
    // With the row already gone this is false, but the stock card delete still runs.
    const bool havia = Logon->Executa(QStringLiteral("delete from produtos where id = ?"), {id}) > 0;
    // An old database may repeat a code: the stock card stays with the row still holding it.
    Logon->Executa(QStringLiteral("delete from estfic where codigo = ? "
                                  "and not exists (select 1 from produtos where codigo = ?)"),
                   {codigo, codigo});
    tr.Commit();
    return havia;
}

QStringList Tamanhos()
{
    QStringList nomes;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), QStringLiteral("select moeda, local from moeda order by moeda"),
                                     {}, QStringLiteral("open"));
    // Only the first five rows in MOEDA order are read, so that order is the size order.
    while (q.next() && nomes.size() < 5)
        nomes << q.value(1).toString();
    return nomes;
}

QString GravaTamanhos(const QStringList& nomes)
{
    // Every name is checked before any write, so one name too long leaves all sizes unchanged; the
    // legend "1-" to "5-" names the failing field.
    for (int i = 0; i < nomes.size(); ++i)
        if (QString recusa = Cabe(QStringLiteral("MOEDA"), QStringLiteral("LOCAL"), QStringLiteral("%1-").arg(i + 1), nomes[i]);
            !recusa.isEmpty())
            return recusa;
    Transacao tr;
    for (int i = 0; i < nomes.size(); ++i)
        Logon->Executa(QStringLiteral("update moeda set local = ? where moeda = ?"), {nomes[i], QString::number(i + 1)});
    tr.Commit();
    return QString();
}

bool OpcaoPizzaria()
{
    // A null value (no EMPRESA row) reads as 0, so the pizza option then counts as in use.
    return Logon->Valor(QStringLiteral("select first 1 venda from empresa")).toInt() == 0;
}

void GravaOpcaoPizzaria(bool usa)
{
    Logon->Executa(QStringLiteral("update empresa set venda = ?"), {usa ? 0 : 1});
}

QString AdicionaIngrediente(const QString& codigo, const QString& texto)
{
    const QString linha = texto.trimmed();
    // A blank text writes nothing and answers no refusal.
    if (linha.isEmpty())
        return QString();
    if (QString recusa = Cabe(QStringLiteral("ACOMPANHA"), QStringLiteral("PRODUTO"), QStringLiteral("Ingrediente"), linha);
        !recusa.isEmpty())
        return recusa;
    Logon->Executa(QStringLiteral("insert into ACOMPANHA (id,codigo,produto) values (GEN_ID(ACOMPANHA,1), ?, ?)"),
                   {codigo, linha});
    return QString();
}

void ExcluiIngrediente(qint64 id) { Logon->Executa(QStringLiteral("delete from ACOMPANHA where id = ?"), {id}); }

}  // namespace Produtos
