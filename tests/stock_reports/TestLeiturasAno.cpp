// The year-long report reads against the plain statements they replaced: on one
// small card holding the awkward rows (a code registered twice, a code stored with
// a trailing blank, kits without a code, an unregistered code, long histories),
// every read answers exactly the rows the plain statement gives.
#include "EstoqueTeste.h"
#include "ListagensTeste.h"
#include "finance/Fechamento.h"
#include "foundation/EstoqueFicha.h"
#include "stock_reports/RelatoriosEstoque.h"
#include "stock_reports/VendasRelatorios.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QSqlQuery>
#include <QTest>
#include <utility>

using namespace EstoqueTeste;
using ListagensTeste::Texto;

namespace {

const QDate kDe(2024, 3, 1), kAte(2024, 3, 31);

// A stock card row with every column the sales reports read.
void Linha(const QString& codigo, const QDate& data, const char* entrada, const char* saida, const QString& historico,
           const QVariant& nfiscal, const char* valor, int caixa, int vendedor)
{
    auto n = [](const char* v) { return *v ? D(v) : QVariant(QMetaType::fromType<QString>()); };
    Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, VENDEDOR, "
                   "TERMINAL, CUSTO) values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0.5)",
                   {codigo, data, historico, n(entrada), n(saida),
                    nfiscal.isValid() ? nfiscal : QVariant(QMetaType::fromType<int>()), D(valor), caixa, vendedor});
}

void Card()
{
    Produto("000001", "ARROZ", 1, "0", "1.25");
    Produto("000001", "ARROZ REPETIDO", 2);  // registered twice: the first row names it
    Produto("000002", "FEIJAO", 2);
    Produto("000004", "KIT CHURRASCO", 3);
    Logon->Executa("update PRODUTOS set COMPOSICAO = 'S' where CODIGO = '000004'");
    const QString longo = "HISTORICO DE MAIS DE TRINTA CARACTERES AO TODO";
    // Inserted out of date order: the reads order by code, date and row.
    Linha("000001", kDe.addDays(9), "", "2", "VENDA", 501, "10", 7, 3);
    Linha("000001", kDe.addDays(2), "", "1.5", longo, 500, "10", 7, 3);
    Linha("000001 ", kDe.addDays(2), "", "1", "VENDA", 502, "10", 7, 4);  // a trailing blank
    Linha("000001", kDe.addDays(2), "", "3", "VENDA", 503, "12.5", 8, 3);
    Linha("000002", kDe.addDays(4), "", "0.25", "VENDA", 503, "8", 8, 3);
    Linha("000002", kDe.addDays(4), "6", "", "NF", 12, "3.2", 0, 0);
    Linha("000002", kDe.addDays(1), "4", "", longo, 13, "3", 0, 0);
    Linha("000003", kDe.addDays(5), "", "2", "SEM CADASTRO", 504, "4", 8, 4);  // no product
    Linha("000003", kDe.addDays(5), "1", "", "SEM CADASTRO", 14, "4", 0, 0);
    Linha("", kDe.addDays(6), "", "1", "KIT FESTA", 505, "30", 8, 3);
    Linha(" ", kDe.addDays(7), "", "2", "KIT FESTA", 506, "30", 8, 3);
    Linha("000004", kDe.addDays(7), "", "1", "KIT CHURRASCO", 506, "45", 8, 3);
    Linha("000001", kDe.addDays(3), "", "7", "SAIDA MANUAL", QVariant(), "0", 0, 0);  // no sale
    Linha("000001", kAte.addDays(1), "", "9", "VENDA", 507, "10", 9, 3);  // after the period
    Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA) values (GEN_ID(ESTFIC, 1), null, ?, 'NULO', 1)",
                   {kDe.addDays(8)});
    // Thousandths, an accented history cut past its 30th character, a code of
    // more than 16 bytes, and a row without history, value or note (outside
    // every period's sales).
    Linha("000002", kDe.addDays(3), "", "0.125", "AJUSTE DE AÇÃO: acentuação até o fim do histórico", QVariant(), "0.005",
          0, 0);
    Linha("ÇÓDIGO-ÁÉÍÓÚ", kDe.addDays(2), "", "1", "CODIGO DE MAIS DE 16 BYTES", QVariant(), "0", 0, 0);
    Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) values (GEN_ID(ESTFIC, 1), '000002', ?, 1.005, "
                   "0.001)",
                   {kDe.addDays(8)});
}

// The plain statement the listings ran before: one name lookup per row, sorted
// by the engine.
QStringList Antes(const QString& coluna, qint64 nota, const QString& codigo)
{
    return ListagensTeste::Cartao(coluna, kDe, kAte, nota, codigo);
}

// The body lines of "Produtos vendidos Garcom" as the plain statement gave them:
// a product lookup per row and a name lookup per line.
QStringList GarcomAntes(std::optional<qint64> vendedor, std::optional<qint64> classe)
{
    QString sql = "select (select first 1 NOME from PRODUTOS where CODIGO = e.CODIGO), sum(e.SAIDA), e.VALOR "
                  "from ESTFIC e where e.CAIXA between 1 and 9 and e.VEND is null and e.NFISCAL is not null";
    QVariantList v;
    if (vendedor) {
        sql += " and e.VENDEDOR = ?";
        v << *vendedor;
    }
    sql += " and exists (select 1 from PRODUTOS p where p.CODIGO = e.CODIGO";
    if (classe) {
        sql += " and p.CLASSE = ?";
        v << *classe;
    }
    QSqlQuery& q = Logon->ExecutaSql(
        "Pesquisa", sql + ") group by e.CODIGO, e.VENDEDOR, e.VALOR order by e.CODIGO, e.VENDEDOR, e.VALOR", v, "open");
    QStringList r;
    while (q.next()) {
        const Decimal soma = Decimal::FromVariant(q.value(1));
        const QString direita = PtBr::FormatFloat(u"0.###", soma) + "  "
                                + AlinhaDireita("0.00", 10, Decimal::LineValue(soma, Decimal::FromVariant(q.value(2))));
        r << CompletaEspacos(q.value(0).toString(), 34 - int(direita.size())) + "  " + direita;
    }
    return r;
}

// The body of "Produtos vendidos Garcom" of periods 1 to 9, every waiter and
// group, from the card (few periods) and from the copy of the sale rows (most of
// them), against the plain statement.
void GarcomComoAntes(qsizetype linhas)
{
    for (const qint64 atual : {0, 9}) {
        const qint64 caixa = std::exchange(CaixaAtual, atual);
        const QStringList r = VendasRel::ProdutosGarcom(*Logon, std::nullopt, std::nullopt, 1, 9, "a", "b");
        CaixaAtual = caixa;
        const QStringList corpo = r.mid(9, r.size() - 9 - 7);
        QCOMPARE(corpo, GarcomAntes(std::nullopt, std::nullopt));
        QCOMPARE(corpo.size(), linhas);
    }
}

// Ranking lines as the program answers them, sorted.
QStringList Linhas(const QList<VendasRel::LinhaRanking>& l)
{
    QStringList r;
    for (const auto& k : l)
        r << QStringList{k.codigo, k.nome, k.data.toString(Qt::ISODate), k.quan.ToSql(), k.total.ToSql()}.join(u'|');
    r.sort();
    return r;
}

// Ranking lines (code, name, date, quantity, value) as a plain statement reads them, sorted.
QStringList LinhasRanking(QSqlQuery& q)
{
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                         q.value(2).toDate().toString(Qt::ISODate), Decimal::FromVariant(q.value(3)).ToSql(),
                         Decimal::FromVariant(q.value(4)).ToSql()}
                 .join(u'|');
    r.sort();
    return r;
}

// The kits as the plain statement found them: a product lookup per exit row.
QStringList KitsAntes()
{
    QSqlQuery& q = Logon->ExecutaSql(
        "Pesquisa",
        "select '', e.HISTORICO, min(e.DATA), sum(e.SAIDA), sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) "
        "from ESTFIC e where e.DATA between ? and ? and e.SAIDA <> 0 and (trim(coalesce(e.CODIGO, '')) = '' "
        "or (e.NFISCAL is not null and e.VEND is null and exists (select 1 from PRODUTOS p "
        "where p.CODIGO = e.CODIGO and p.COMPOSICAO = 'S'))) group by e.HISTORICO",
        {kDe, kAte}, "open");
    return LinhasRanking(q);
}

// A sale row the reports leave out: VEND set.
void LinhaVend()
{
    Linha("000002", kDe.addDays(4), "", "5", "VENDA", 510, "8", 8, 3);
    Logon->Executa("update ESTFIC set VEND = 1 where NFISCAL = 510");
}

// The ranking lines as the plain statement over the card read them.
QStringList RankingAntes(const QDate& de, std::optional<qint64> vendedor)
{
    QString sql = "select e.CODIGO, (select first 1 NOME from PRODUTOS p where p.CODIGO = e.CODIGO), min(e.DATA), "
                  "sum(e.SAIDA), sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) from ESTFIC e "
                  "where e.DATA between ? and ? and e.SAIDA <> 0 and e.NFISCAL is not null and e.VEND is null "
                  "and e.CODIGO <> ''";
    QVariantList v{de, kAte};
    if (vendedor) {
        sql += " and e.VENDEDOR = ?";
        v << *vendedor;
    }
    return LinhasRanking(Logon->ExecutaSql("Pesquisa", sql + " group by e.CODIGO", v, "open"));
}

// The result's sums per code without its blanks, as the plain statement over the card read them.
QStringList ApuraAntes()
{
    QSqlQuery& q = Logon->ExecutaSql(
        "Pesquisa",
        "select trim(e.CODIGO), sum(e.SAIDA), sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) from ESTFIC e "
        "where e.CAIXA between 1 and 9 and e.NFISCAL <> 0 and e.VEND is null and e.CODIGO <> '' group by 1",
        {}, "open");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), Decimal::FromVariant(q.value(1)).ToSql(),
                         Decimal::FromVariant(q.value(2)).ToSql()}
                 .join(u'|');
    r.sort();
    return r;
}

}  // namespace

// The balance lines as the plain grouped statements give them: the register's
// rows of the group, each with the sums of its code's rows (codes equal as the
// database compares them) before the start, from 2001 on, and in the period;
// listed when its code has a row in the period.
QStringList BalanceteAntes(const QDate& de, const QDate& ate, int grupo)
{
    struct Somas {
        Decimal entradas, saidas;
    };
    auto somas = [](const QDate& a, const QDate& b) {
        QHash<QString, Somas> r;
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa",
                                         "select CODIGO, sum(ENTRADA), sum(SAIDA) from ESTFIC "
                                         "where DATA between ? and ? group by CODIGO",
                                         {a, b}, "open");
        while (q.next()) {
            Somas& s = r[q.value(0).toString().trimmed()];
            s.entradas += Decimal::FromVariant(q.value(1));
            s.saidas += Decimal::FromVariant(q.value(2));
        }
        return r;
    };
    const auto antes = somas(QDate(2001, 1, 1), de.addDays(-1)), periodo = somas(de, ate);
    QSqlQuery& q = Logon->ExecutaSql("Pesquisa",
                                     "select CODIGO, NOME, UNIDADE, FORNECEDOR, CLASSE, VALOR, CUSTO from PRODUTOS "
                                     "where CLASSE = ? or ? = 0 order by CLASSE, NOME",
                                     {grupo, grupo}, "open");
    QStringList r;
    while (q.next()) {
        const QString codigo = q.value(0).toString().trimmed();
        if (!periodo.contains(codigo))
            continue;
        const Decimal anterior = antes.value(codigo).entradas - antes.value(codigo).saidas;
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         QString::number(q.value(3).toInt()),
                         QString::number(q.value(4).toInt()), Decimal::FromVariant(q.value(5)).ToSql(),
                         Decimal::FromVariant(q.value(6)).ToSql(), anterior.ToSql(), periodo[codigo].entradas.ToSql(),
                         periodo[codigo].saidas.ToSql()}
                 .join(u'|');
    }
    return r;
}

class TestLeiturasAno : public QObject {
    Q_OBJECT
private slots:
    void listagens_data()
    {
        QTest::addColumn<qint64>("nota");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("all") << qint64(0) << QString();
        QTest::newRow("one note") << qint64(503) << QString();
        QTest::newRow("one product") << qint64(0) << QString("000001");
        QTest::newRow("unregistered") << qint64(0) << QString("000003");
        QTest::newRow("entry note") << qint64(12) << QString();
    }
    void listagens()
    {
        QFETCH(qint64, nota);
        QFETCH(QString, codigo);
        DB_FIXTURE(fx);
        Card();
        const QStringList saidas = Texto(RelatoriosEstoque::Saidas(fx.logon(), kDe, kAte, nota, codigo));
        QCOMPARE(saidas, Antes("SAIDA", nota, codigo));
        if (codigo.isEmpty()) {
            const QStringList entradas = Texto(RelatoriosEstoque::Entradas(fx.logon(), kDe, kAte, nota));
            QCOMPARE(entradas, Antes("ENTRADA", nota, QString()));
        }
        if (nota == 0 && codigo.isEmpty()) {
            QCOMPARE(saidas.size(), 13);
            QVERIFY(saidas[0].startsWith("|"));  // the kit without a code first, the blank code after it
        }
    }

    // The period balance of every product and of one group, over the card's
    // awkward rows plus a product with no rows, rows before 2001 and before the
    // period, and a row without a date; once read from the card, once from the
    // balance summary (a period up to today).
    void balancete_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<int>("grupo");
        const QDate hoje = QDate::currentDate();
        QTest::newRow("month, all") << kDe << kAte << 0;
        QTest::newRow("month, group of the second register row") << kDe << kAte << 2;
        QTest::newRow("up to today, all") << kAte.addDays(1) << hoje << 0;
        QTest::newRow("up to today, one group") << kAte.addDays(1) << hoje << 1;
    }
    void balancete()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(int, grupo);
        DB_FIXTURE(fx);
        Card();
        Produto("000005", "SEM MOVIMENTO", 1);
        Linha("000002", kDe.addDays(-10), "5", "", "NF", 15, "3", 0, 0);
        Linha("000002", QDate(2000, 12, 31), "100", "", "NF", 16, "3", 0, 0);  // before 2001: counts nowhere
        Linha("000001", QDate(), "", "4", "SEM DATA", 510, "10", 8, 3);
        Linha("000002", QDate::currentDate().addDays(-3), "", "1", "VENDA", 511, "8", 9, 3);
        Linha("000002", QDate::currentDate(), "", "2", "VENDA", 512, "8", 9, 3);
        Linha("000001 ", QDate::currentDate().addDays(-2), "", "1", "VENDA", 513, "10", 9, 4);
        // Names equal in their first twelve characters, one the start of another, accents.
        const QStringList nomes{"PIZZA CALABRESA GRANDE", "PIZZA CALABRESA BROTO", "PIZZA", "AÇAÍ", "ACAI NA TIGELA",
                                "PIZZA CALABR"};
        for (qsizetype i = 0; i < nomes.size(); ++i) {
            const QString codigo = QString("00001%1").arg(i);
            Produto(codigo, nomes[i], 1);
            Linha(codigo, kDe.addDays(int(i)), "1", "", "NF", 20, "3", 0, 0);
            Linha(codigo, QDate::currentDate().addDays(-int(i)), "", "1", "VENDA", 520, "3", 9, 3);
        }
        // The first report of the day forms the summary up to yesterday; the
        // second reads through it.
        EstoqueFicha::AtualizaResumo(fx.logon());
        QStringList lidas;
        for (const auto& l : RelatoriosEstoque::Balancete(fx.logon(), de, ate, grupo))
            lidas << QStringList{l.codigo, l.nome, l.unidade, QString::number(l.fornecedor), QString::number(l.classe),
                                 l.valor.ToSql(), l.custo.ToSql(), l.anterior.ToSql(), l.entradas.ToSql(),
                                 l.saidas.ToSql()}
                         .join(u'|');
        const QStringList antes = BalanceteAntes(de, ate, grupo);
        QCOMPARE(lidas, antes);
        QVERIFY(!antes.isEmpty());
    }

    // Past a couple of thousand codes the names come from one read of the whole
    // register: the same lines, and a code registered twice is named by its
    // lowest ID even when that row is stored after the other.
    void listagensDeMuitosCodigos()
    {
        DB_FIXTURE(fx);
        Card();
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (900000, 'DUP', 'SEGUNDO')");
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (899999, 'DUP', 'PRIMEIRO')");
        Logon->Executa("execute block as declare i integer = 1; begin "
                       "while (i <= 2100) do begin "
                       "  insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS, 1), 'M' || :i, 'MUITOS ' || :i); "
                       "  insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR) values "
                       "  (GEN_ID(ESTFIC, 1), 'M' || mod(:i * 7, 2100), dateadd(mod(:i, 30) day to date '2024-03-01'), "
                       "  'H' || mod(:i, 13), mod(:i, 3), 0.25, :i, 1.5); "
                       "  i = i + 1; end end");
        Linha("DUP", kDe.addDays(4), "2", "1", "DUPLICADO", 9, "1", 0, 0);
        const QStringList saidas = Texto(RelatoriosEstoque::Saidas(fx.logon(), kDe, kAte, 0, QString()));
        QVERIFY(saidas.size() > 2100);
        QVERIFY(saidas.contains("DUP|PRIMEIRO|2024-03-05|DUPLICADO|1.000|1.000|9"));
        QStringList antes = Antes("SAIDA", 0, QString());
        antes.replaceInStrings("DUP|SEGUNDO|", "DUP|PRIMEIRO|");  // the engine's first row of the code
        QCOMPARE(saidas, antes);
        QStringList entradas = Texto(RelatoriosEstoque::Entradas(fx.logon(), kDe, kAte, 0));
        antes = Antes("ENTRADA", 0, QString());
        antes.replaceInStrings("DUP|SEGUNDO|", "DUP|PRIMEIRO|");
        QCOMPARE(entradas, antes);
    }

    // A year's rows fill many blocks of the reader: rows past the first block, and
    // codes whose rows sit in several blocks, keep their lines and their order.
    void listagemDeMuitasLinhas()
    {
        DB_FIXTURE(fx);
        Card();
        Logon->Executa("execute block as declare i integer = 1; begin "
                       "while (i <= 70000) do begin "
                       "  insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR) values "
                       "  (GEN_ID(ESTFIC, 1), lpad(mod(:i * 7919, 3001), 6, '0'), dateadd(mod(:i * 13, 31) day to date '2024-03-01'), "
                       "  'H' || mod(:i, 17), 0.5, :i, 2); "
                       "  i = i + 1; end end");
        const QStringList saidas = Texto(RelatoriosEstoque::Saidas(fx.logon(), kDe, kAte, 0, QString()));
        QVERIFY(saidas.size() > 70000);
        QCOMPARE(saidas, Antes("SAIDA", 0, QString()));
    }

    void produtosGarcom_data()
    {
        QTest::addColumn<int>("vendedor");  // 0: every waiter
        QTest::addColumn<int>("classe");    // 0: every group
        QTest::addColumn<int>("linhas");
        QTest::newRow("all") << 0 << 0 << 5;
        QTest::newRow("one waiter") << 3 << 0 << 4;
        QTest::newRow("group of the second register row") << 0 << 2 << 4;
        QTest::newRow("waiter and group") << 4 << 1 << 1;
        QTest::newRow("no such group") << 0 << 9 << 0;
    }
    void produtosGarcom()
    {
        QFETCH(int, vendedor);
        QFETCH(int, classe);
        QFETCH(int, linhas);
        DB_FIXTURE(fx);
        Card();
        LinhaVend();
        const auto v = vendedor ? std::optional<qint64>(vendedor) : std::nullopt;
        const auto c = classe ? std::optional<qint64>(classe) : std::nullopt;
        // A few periods read the card, most of them the copy of the sale rows.
        for (const qint64 atual : {0, 9}) {
            const qint64 caixa = std::exchange(CaixaAtual, atual);
            const QStringList r = VendasRel::ProdutosGarcom(fx.logon(), v, c, 1, 9, "a", "b");
            CaixaAtual = caixa;
            // Header of 9 lines, then the body up to the dashes before the total.
            const QStringList corpo = r.mid(9, r.size() - 9 - 7);
            QCOMPARE(corpo, GarcomAntes(v, c));
            QCOMPARE(corpo.size(), linhas);
        }
    }

    // Names and figures that test the line's layout: a name cut where the figures
    // need its columns (or all of them), accents, no name, returns and thousandths.
    void produtosGarcomFiguras_data()
    {
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("valor");
        QTest::newRow("name of 40 characters") << QVariant("PRODUTO DE NOME LONGO COM QUARENTA LETRA") << "1" << "10";
        QTest::newRow("accents, thousandths") << QVariant("AÇAÍ COM GUARANÁ ÀÉÔÜ") << "0.125" << "12.34";
        QTest::newRow("empty name") << QVariant("") << "3" << "2.5";
        QTest::newRow("null name") << QVariant(QMetaType::fromType<QString>()) << "3" << "2.5";
        QTest::newRow("return") << QVariant("DEVOLVIDO") << "-2" << "7.5";
        QTest::newRow("half cent") << QVariant("MEIO CENTAVO") << "0.001" << "5";
        QTest::newRow("negative below a cent") << QVariant("QUASE NADA") << "-0.001" << "4";
        QTest::newRow("figures wider than the name's room") << QVariant("GRANDE") << "999999.999" << "999999.99";
        QTest::newRow("figures past 34 columns") << QVariant("ENORME") << "999999999999.999" << "99";
    }
    void produtosGarcomFiguras()
    {
        QFETCH(QVariant, nome);
        QFETCH(QString, saida);
        QFETCH(QString, valor);
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE) values (GEN_ID(PRODUTOS, 1), '000100', ?, 1)",
                       {nome});
        // Two waiters and two prices make three lines of one product.
        Linha("000100", kDe, "", saida.toLatin1(), "VENDA", 600, valor.toLatin1(), 7, 3);
        Linha("000100", kDe, "", saida.toLatin1(), "VENDA", 601, valor.toLatin1(), 7, 4);
        Linha("000100", kDe, "", saida.toLatin1(), "VENDA", 602, "0.01", 7, 4);
        GarcomComoAntes(3);
    }

    // The lines are grouped and ordered as the engine grouped and ordered them: a
    // null waiter and a null price first and apart (a null price is no zero), equal
    // prices summed, and codes in the engine's order, where a code is compared as if
    // filled with blanks (a character below the blank sorts before the bare code).
    void produtosGarcomOrdem()
    {
        DB_FIXTURE(fx);
        for (const char* codigo : {"AB", "AB\x01", "AB C", "ABC", "\xC3\x87" "A", "ZA"})
            Produto(QString::fromUtf8(codigo), "NOME " + QString::fromUtf8(codigo).trimmed());
        auto venda = [](const QString& codigo, const QVariant& vendedor, const QVariant& valor, const char* saida) {
            Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR, CAIXA, VENDEDOR, "
                           "TERMINAL) values (GEN_ID(ESTFIC, 1), ?, ?, 'VENDA', ?, 700, ?, 7, ?, 1)",
                           {codigo, kDe, D(saida), valor, vendedor});
        };
        const QVariant nulo(QMetaType::fromType<int>()), semValor(QMetaType::fromType<QString>());
        venda("AB", 3, D("5"), "1");
        venda("AB ", 3, D("5"), "2.5");  // the same code: one line of 3,5
        venda("AB", 3, D("0"), "1");
        venda("AB", 3, semValor, "1");
        venda("AB", nulo, D("5"), "1");
        venda("AB", 2, D("7"), "1");
        venda("AB", 2, D("-7"), "1");
        venda("AB\x01", 3, D("1"), "1");
        venda("AB C", 3, D("1"), "1");
        venda("ABC", 3, D("1"), "1");
        venda("ZA", 3, D("1"), "1");
        venda("\xC3\x87" "A", 3, D("1"), "1");
        GarcomComoAntes(11);
    }

    // The ranking of every waiter and of one, and the result's sums, against the
    // card: a row with VEND set and rows without a receipt number stay out. A
    // month and a few periods read the card; a wider range the copy of the sale rows.
    void rankingEApura_data()
    {
        QTest::addColumn<bool>("largo");
        QTest::newRow("card") << false;
        QTest::newRow("copy") << true;
    }
    void rankingEApura()
    {
        QFETCH(bool, largo);
        DB_FIXTURE(fx);
        Card();
        LinhaVend();
        const QDate de = largo ? kDe.addDays(-60) : kDe;
        for (const std::optional<qint64> vendedor : {std::optional<qint64>(), std::optional<qint64>(3)}) {
            const QStringList r = Linhas(VendasRel::Ranking(fx.logon(), de, kAte, vendedor));
            QCOMPARE(r, RankingAntes(de, vendedor));
            QCOMPARE(r.size(), vendedor ? 3 : 4);
        }
        const qint64 caixa = std::exchange(CaixaAtual, largo ? 9 : 0);
        QStringList a;
        for (const auto& x : VendasRel::Apura(fx.logon(), 1, 9))
            a << QStringList{x.codigo, x.quant.ToSql(), x.venda.ToSql()}.join(u'|');
        CaixaAtual = caixa;
        a.sort();
        QCOMPARE(a, ApuraAntes());
        QCOMPARE(a, QStringList({"000001|16.500|172.500", "000002|0.250|2.000", "000003|2.000|8.000",
                                 "000004|1.000|45.000"}));
    }

    // Whole lines of the result, names, costs and groups too: codes that differ in
    // leading blanks or a trailing no-break space are one line named by its first
    // row, a FLOAT cost rounds as its six-decimal text (1.0005 stored gives 1,001),
    // a cost of zero or none takes the product's, groups order as text, codes
    // within a group as numbers (equal numbers as text, letters last).
    void apuraLinhasInteiras_data()
    {
        QTest::addColumn<bool>("largo");
        QTest::addColumn<bool>("brancos");
        QTest::addColumn<QStringList>("esperado");
        const QStringList comuns{"|000003|SEM CADASTRO|2.000|0.500|8.000", "1|000001|ARROZ|16.500|0.500|172.500",
                                 "12|000007|SETE|2.000|0.750|3.000", "12|10|DEZ|1.000|0.285|7.000",
                                 "2|000002|FEIJAO|0.250|0.500|2.000", "3|-5|NEGATIVO|1.000|1.000|1.000",
                                 "3|000004|KIT CHURRASCO|1.000|0.500|45.000", "3|000008|OITO|3.000|1.000|6.000",
                                 "3|8|OITO CURTO|1.000|1.000|1.000", "3|X1|LETRAS|1.000|1.000|1.000"};
        QStringList brancos = comuns, simples = comuns;
        brancos.insert(1, "|000005|PRIMEIRA DO CINCO|3.000|1.001|11.000");
        brancos.insert(2, "|000006|SEIS COM ESPACO|2.000|0.000|10.000");
        simples.insert(1, "|000005|SEGUNDA DO CINCO|2.000|2.000|8.000");
        simples.insert(3, "12|000006|SEIS|1.000|3.500|5.000");
        for (const bool largo : {false, true}) {
            QTest::addRow("%s, codes with blanks", largo ? "copy" : "card") << largo << true << brancos;
            QTest::addRow("%s, plain codes", largo ? "copy" : "card") << largo << false << simples;
        }
    }
    void apuraLinhasInteiras()
    {
        QFETCH(bool, largo);
        QFETCH(bool, brancos);
        QFETCH(QStringList, esperado);
        DB_FIXTURE(fx);
        Card();
        Produto("000006", "SEIS", 12, "0", "3.5");
        Produto("000007", "SETE", 12, "0", "0.75");
        Produto("10", "DEZ", 12, "0", "2");
        Produto("000008", "OITO", 3, "0", "1");
        Produto("8", "OITO CURTO", 3, "0", "1");
        Produto("X1", "LETRAS", 3, "0", "1");
        Produto("-5", "NEGATIVO", 3, "0", "1");
        auto venda = [](const QString& codigo, const char* saida, const char* valor, const QVariant& custo,
                        const QString& historico) {
            Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL, "
                           "CUSTO) values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, 600, 5, 1, ?)",
                           {codigo, kDe, historico, D(saida), D(valor), custo});
        };
        const QVariant semCusto(QMetaType::fromType<QString>());
        if (brancos) {
            venda(" 000005", "1", "3", "1.0005", "PRIMEIRA DO CINCO");
            venda(QString("000006") + QChar(0xA0), "1", "5", semCusto, "SEIS COM ESPACO");
        }
        venda("000005", "2", "4", "2", "SEGUNDA DO CINCO");
        venda("000006", "1", "5", "0", "SEIS");
        venda("000007", "2", "1.5", "0", "SETE");
        venda("10", "1", "7", "0.285", "DEZ");
        venda("000008", "3", "2", semCusto, "OITO");
        venda("8", "1", "1", semCusto, "OITO CURTO");
        venda("X1", "1", "1", semCusto, "LETRAS");
        venda("-5", "1", "1", semCusto, "NEGATIVO");
        const qint64 caixa = std::exchange(CaixaAtual, largo ? 9 : 0);
        QStringList a;
        for (const auto& x : VendasRel::Apura(fx.logon(), 1, 9))
            a << QStringList{x.classe, x.codigo, x.nome, x.quant.ToSql(), x.custo.ToSql(), x.venda.ToSql()}.join(u'|');
        CaixaAtual = caixa;
        QCOMPARE(a, esperado);
    }

    // Kits: rows without a code (empty, blanks, null) and the sale rows of a
    // composed product registered twice, counted once.
    void kits()
    {
        DB_FIXTURE(fx);
        Card();
        Produto("000004", "KIT CHURRASCO DE NOVO", 3);
        Logon->Executa("update PRODUTOS set COMPOSICAO = 'S' where CODIGO = '000004'");
        const QStringList r = Linhas(VendasRel::RankingKits(fx.logon(), kDe, kAte));
        QCOMPARE(r, KitsAntes());
        QCOMPARE(r, QStringList({"|KIT CHURRASCO|2024-03-08|1.000|45.000", "|KIT FESTA|2024-03-07|3.000|90.000",
                                 "|NULO|2024-03-09|1.000|0.000"}));
    }

    // The closing report's sale rows, one per code, history and price with the
    // quantities summed, in the order first sold, and the products of their codes
    // and of a fraction's first flavour, as a plain grouping statement reads them.
    void fechamento()
    {
        DB_FIXTURE(fx);
        Card();
        Linha("/000002/00001/", kDe.addDays(5), "", "1", "PIZZA 1/2 FEIJAO 1/2 ARROZ", 508, "20", 8, 3);
        Linha("000001", kDe.addDays(1), "", "2", "VENDA", 509, "12.5", 8, 3);  // a later ID, an earlier day
        Linha("000002", kDe.addDays(4), "", "0.5", "VENDA ", 510, "8", 8, 3);  // a trailing blank in the history
        Linha("000002", kDe.addDays(4), "", "1.125", "VENDA", 511, "8.000", 8, 3);
        // Accents and case tell histories apart, a price a cent higher is a kind of
        // its own, and a row without a quantity adds nothing.
        Linha("000002", kDe.addDays(4), "", "", "FEIJÃO", 512, "8", 8, 3);
        Linha("000002", kDe.addDays(4), "", "1", "Feijão", 513, "8", 8, 3);
        Linha("000002", kDe.addDays(4), "", "2", "FEIJÃO", 514, "8.01", 8, 3);
        Linha("000002", kDe.addDays(4), "", "1", "FEIJÃO", 515, "8", 8, 3);
        const Fechamento::Dados d = Fechamento::Le(fx.logon(), 8, 1);
        QStringList lidas;
        for (const auto& e : d.estoque)
            lidas << QStringList{e.codigo, e.historico, e.saida.ToSql(), e.valor.ToSql()}.join(u'|');
        QStringList antes;
        // Blanks at the end tell texts apart, as the report's keys do.
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa",
                                         "select CODIGO, HISTORICO, sum(SAIDA), VALOR from ESTFIC where CAIXA = 8 and "
                                         "TERMINAL = 1 and NFISCAL > 0 and VEND is null group by CODIGO, "
                                         "octet_length(CODIGO), HISTORICO, octet_length(HISTORICO), VALOR order by min(ID)",
                                         {}, "open");
        while (q.next())
            antes << QStringList{q.value(0).toString(), q.value(1).toString(), Decimal::FromVariant(q.value(2)).ToSql(),
                                 Decimal::FromVariant(q.value(3)).ToSql()}
                         .join(u'|');
        QCOMPARE(lidas, antes);
        QCOMPARE(lidas.size(), 11);
        QCOMPARE(lidas[0], QString("000001|VENDA|5.000|12.500"));
        QCOMPARE(d.produtos.value("000001").nome, QString("ARROZ"));
        QCOMPARE(d.produtos.value("000002").classe, 2);  // the fraction's first flavour
        QCOMPARE(d.produtos.size(), 3);
    }
};
KESTROM_DB_TEST(TestLeiturasAno)

#include "TestLeiturasAno.moc"
