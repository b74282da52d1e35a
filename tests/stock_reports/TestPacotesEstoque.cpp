// The stock listings read a finished month from its pack: whatever another
// terminal writes to that month afterwards, or was writing while the pack was
// made, the listing still equals the plain statement over the card.
#include "EstoqueTeste.h"
#include "ListagensTeste.h"
#include "finance/Fechamento.h"
#include "foundation/EstoqueFicha.h"
#include "foundation/Schema.h"
#include "foundation/PacotesEstoque.h"
#include "stock_reports/CaminhoDoBalancete.h"
#include "stock_reports/RelatoriosEstoque.h"
#include "stock_reports/VendasRelatorios.h"
#include "foundation/Shared.h"
#include "platform/LeituraEmBloco.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QSqlQuery>
#include <QTest>
#include <limits>
#include <tuple>

using namespace EstoqueTeste;
using ListagensTeste::Texto;

namespace {

const QDate kDe(2024, 2, 20), kAte(2024, 4, 10);

void Linha(TLogon& l, const QString& codigo, const QDate& data, const char* entrada, const char* saida,
           const QString& historico, const QVariant& nfiscal, const char* valor)
{
    auto n = [](const char* v) { return *v ? D(v) : QVariant(QMetaType::fromType<QString>()); };
    l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR) "
              "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?)",
              {codigo.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo), data, historico, n(entrada),
               n(saida), nfiscal.isValid() ? nfiscal : QVariant(QMetaType::fromType<int>()), D(valor)});
}

// Three months of awkward rows: blanks, a null code, a null history, thousandths,
// a row on each edge of the range and just past it.
void Card()
{
    Produto("000001", "ARROZ");
    Produto("000002", "FEIJAO");
    TLogon& l = *Logon;
    Linha(l, "000001", QDate(2024, 2, 19), "", "5", "ANTES", 1, "1");
    Linha(l, "000001", QDate(2024, 2, 20), "", "1.5", "VENDA", 2, "10");
    Linha(l, "000001 ", QDate(2024, 3, 2), "", "1", "VENDA", 3, "10");
    Linha(l, "000002", QDate(2024, 3, 2), "4", "", "NF", 40, "3.2");
    Linha(l, " ", QDate(2024, 3, 5), "3", "2", "KIT", 5, "30");
    Linha(l, QString(), QDate(2024, 3, 6), "", "1", "SEM CODIGO", 6, "0");
    Linha(l, "000002", QDate(2024, 3, 31), "", "0.125", QString(), QVariant(), "0.005");
    Linha(l, "ÇÓDIGO-ÁÉÍÓÚ", QDate(2024, 4, 1), "1", "1", "AÇÃO DE MAIS DE TRINTA CARACTERES NO HISTÓRICO", 8, "2");
    Linha(l, "000001", QDate(2024, 4, 10), "2", "0", "NF", 41, "5");
    Linha(l, "000001", QDate(2024, 4, 11), "", "9", "DEPOIS", 9, "10");
}

QStringList Cartao(const QString& coluna) { return ListagensTeste::Cartao(coluna, kDe, kAte); }

// Both listings against the card.
void ComoOCartao()
{
    QCOMPARE(Texto(RelatoriosEstoque::Saidas(*Logon, kDe, kAte, 0, QString())), Cartao("SAIDA"));
    QCOMPARE(Texto(RelatoriosEstoque::Entradas(*Logon, kDe, kAte, 0)), Cartao("ENTRADA"));
}

// The sales ranking's lines, and the engine's grouping of the card's sale rows.
QStringList Ranking(const QDate& de, const QDate& ate, std::optional<qint64> vendedor)
{
    QStringList r;
    for (const auto& x : VendasRel::Ranking(*Logon, de, ate, vendedor))
        r << QStringList{x.codigo, x.nome, x.data.toString(Qt::ISODate), x.quan.ToSql(), x.total.ToSql()}.join(u'|');
    r.sort();
    return r;
}
QStringList RankingCartao(const QDate& de, const QDate& ate, std::optional<qint64> vendedor)
{
    QVariantList v{de, ate};
    if (vendedor)
        v << *vendedor;
    QSqlQuery& q = Logon->ExecutaSql(
        "Pesquisa",
        QString("select trim(e.CODIGO), (select first 1 trim(p.NOME) from PRODUTOS p where p.CODIGO = e.CODIGO), "
                "min(e.DATA), sum(e.SAIDA), sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) from ESTFIC e "
                "where e.DATA between ? and ? and e.SAIDA <> 0 and e.VEND is null and e.NFISCAL is not null "
                "and e.CODIGO <> ''%1 group by e.CODIGO")
            .arg(vendedor ? " and e.VENDEDOR = ?" : ""),
        v, "open");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                         Decimal::FromVariant(q.value(3)).ToSql(), Decimal::FromVariant(q.value(4)).ToSql()}
                 .join(u'|');
    r.sort();
    return r;
}

// The kits' lines, and the engine's grouping of the card: exits without a code and
// sale rows of a composed product, by history.
QStringList Kits(const QDate& de, const QDate& ate)
{
    QStringList r;
    for (const auto& x : VendasRel::RankingKits(*Logon, de, ate))
        r << QStringList{x.codigo, x.nome, x.data.toString(Qt::ISODate), x.quan.ToSql(), x.total.ToSql()}.join(u'|');
    r.sort();
    return r;
}
QStringList KitsCartao(const QDate& de, const QDate& ate)
{
    QSqlQuery& q = Logon->ExecutaSql(
        "Pesquisa",
        "select trim(coalesce(e.HISTORICO, '')), min(e.DATA), sum(e.SAIDA), "
        "sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) from ESTFIC e "
        "where e.DATA between ? and ? and e.SAIDA <> 0 and (trim(coalesce(e.CODIGO, '')) = '' "
        "or (e.NFISCAL is not null and e.VEND is null and exists (select 1 from PRODUTOS p "
        "where p.CODIGO = e.CODIGO and p.COMPOSICAO = 'S'))) group by e.HISTORICO",
        {de, ate}, "open");
    QStringList r;
    while (q.next())
        r << QStringList{QString(), q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate),
                         Decimal::FromVariant(q.value(2)).ToSql(), Decimal::FromVariant(q.value(3)).ToSql()}
                 .join(u'|');
    r.sort();
    return r;
}

int Pacotes() { return Logon->Valor("select count(*) from ESTFIC_PACOTE").toInt(); }

// Period 8 of terminal 1, opened in January 2024: three packed months of awkward
// sale rows, this month's, one without a date, one before the opening, and rows
// the report leaves out (another terminal or period, a kit's, receipt 0 or none).
void Caixa()
{
    TLogon& l = *Logon;
    l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (GEN_ID(CONTCAIXA, 1), 8, ?, 0, 'ANA')",
              {QDate(2024, 1, 10)});
    const auto venda = [&](const QString& codigo, const QDate& data, const QString& historico, const char* saida,
                           const char* valor, const QVariant& nfiscal, int caixa, int terminal) {
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                  "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?)",
                  {codigo.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo),
                   data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>()), historico, D(saida), D(valor),
                   nfiscal.isValid() ? nfiscal : QVariant(QMetaType::fromType<int>()), caixa, terminal});
    };
    venda("000001", QDate(2024, 1, 12), "VENDA", "2", "10", 1, 8, 1);
    venda("000001 ", QDate(2024, 1, 20), "VENDA", "1", "10", 2, 8, 1);
    venda("000001", QDate(2024, 2, 3), "VENDA ", "1.5", "10", 3, 8, 1);
    venda("000001", QDate(2024, 2, 4), "VENDA", "1", "12.5", 4, 8, 1);
    venda(QString(), QDate(2024, 2, 5), "KIT", "1", "30", 5, 8, 1);
    venda("000002", QDate(2024, 3, 6), "FEIJÃO", "0.125", "8", 6, 8, 1);
    venda("000002", QDate(2024, 3, 7), "VENDA", "3", "8", 7, 8, 2);
    venda("000002", QDate(2024, 3, 8), "VENDA", "4", "8", 8, 8, 1);
    venda("000002", QDate(2024, 3, 9), "VENDA", "5", "8", 0, 8, 1);
    venda("000002", QDate(2024, 3, 10), "VENDA", "6", "8", QVariant(), 8, 1);
    venda("000001", QDate(2024, 2, 11), "VENDA", "7", "10", 11, 9, 1);
    venda("000001", QDate::currentDate(), "HOJE", "1", "10", 12, 8, 1);
    venda("000002", QDate(), "SEM DATA", "2", "8", 13, 8, 1);
    venda("000003", QDate(2024, 3, 12), "MUDA TERMINAL", "1", "5", 14, 8, 1);
    venda("000003", QDate(2024, 3, 13), "VEM DO OUTRO", "1", "5", 15, 8, 2);
    venda("000003", QDate(2024, 1, 14), "MUDA CAIXA", "1", "5", 16, 8, 1);
    venda("000001", QDate(2023, 12, 20), "ANTES", "1", "10", 17, 8, 1);
    // One kind again within a packed month and in another; one whose first row
    // (the least id) lies in a later month than a row added after it.
    venda("000001", QDate(2024, 1, 25), "VENDA", "3", "10", 18, 8, 1);
    venda("000001", QDate(2024, 3, 20), "VENDA", "0.5", "10", 19, 8, 1);
    venda("000004", QDate(2024, 3, 21), "DOIS MESES", "1", "6", 20, 8, 1);
    venda("000004", QDate(2024, 1, 26), "DOIS MESES", "2", "6", 21, 8, 1);
    l.Executa("update ESTFIC set VEND = 1 where NFISCAL = 8");
}

// The closing report's sale rows of period 8 on terminal 1, and the plain
// statement's grouped by the engine (trailing blanks tell texts apart).
QStringList FechamentoLido(TLogon& l)
{
    QStringList r;
    for (const auto& e : Fechamento::Le(l, 8, 1).estoque)
        r << QStringList{e.codigo, e.historico, e.saida.ToSql(), e.valor.ToSql()}.join(u'|');
    return r;
}
QStringList FechamentoCartao(TLogon& l = *Logon)
{
    QSqlQuery& q = l.ExecutaSql("Pesquisa",
                                     "select CODIGO, HISTORICO, sum(SAIDA), VALOR from ESTFIC where CAIXA = 8 and "
                                     "TERMINAL = 1 and NFISCAL > 0 and VEND is null group by CODIGO, "
                                     "octet_length(CODIGO), HISTORICO, octet_length(HISTORICO), VALOR order by min(ID)",
                                     {}, "open");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), Decimal::FromVariant(q.value(2)).ToSql(),
                         Decimal::FromVariant(q.value(3)).ToSql()}
                 .join(u'|');
    q.finish();
    return r;
}
// Compares the two and answers which road the report took.
enum Caminho { kDiferente, kDoCartao, kDosPacotes };
Caminho FechamentoComoOCartao(TLogon& l)
{
    bool dosPacotes = false;
    // The card's rest is read by date only beside packs.
    l.rastro = [&](const QString& sql, const QVariantList&) {
        dosPacotes = dosPacotes || sql.contains("IX_ESTFIC_DATA");
    };
    const QStringList lido = FechamentoLido(l);
    l.rastro = nullptr;
    const QStringList cartao = FechamentoCartao(l);
    if (lido != cartao) {
        qWarning() << "report:" << lido << "\ncard:  " << cartao;
        return kDiferente;
    }
    return dosPacotes ? kDosPacotes : kDoCartao;
}

}  // namespace

class TestPacotesEstoque : public QObject {
    Q_OBJECT
    // The moment a table of dates was made at: its rows run at it.
    QDateTime momento_;

private slots:
    // The first listing packs the finished months and reads them; so does the next.
    void pacotesComoOCartao()
    {
        DB_FIXTURE(fx);
        Card();
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
    }

    // Each month's pack and rows are read into the room of a month read before it:
    // quiet months first, then busier ones, each month with codes and histories of
    // its own, every listing as the card reads it.
    void mesesDeTamanhosDiferentes()
    {
        DB_FIXTURE(fx);
        TLogon& l = *Logon;
        const QDate de(2023, 1, 1), ate(2023, 9, 30);
        for (int m = 1; m <= 9; ++m) {
            for (int c = 0; c < 7; ++c)
                Produto(QString("%1").arg(m * 100 + c, 6, 10, QChar('0')), QString("PRODUTO %1-%2").arg(m).arg(c));
            const int linhas = m <= 5 ? m : 40 + m;
            for (int i = 0; i < linhas; ++i)
                Linha(l, QString("%1").arg(m * 100 + i % 7, 6, 10, QChar('0')), QDate(2023, m, 1 + i % 28),
                      i % 3 ? "" : "2", i % 3 ? "1.5" : "", QString("H%1-%2").arg(m).arg(i % 5), 100 + i, "3");
        }
        QCOMPARE(Texto(RelatoriosEstoque::Saidas(l, de, ate, 0, QString())), ListagensTeste::Cartao("SAIDA", de, ate));
        QCOMPARE(Texto(RelatoriosEstoque::Entradas(l, de, ate, 0)), ListagensTeste::Cartao("ENTRADA", de, ate));
        QCOMPARE(Ranking(de, ate, std::nullopt), RankingCartao(de, ate, std::nullopt));
        QCOMPARE(Pacotes(), 9);
    }

    // Another terminal changes a packed month afterwards: the pack is passed over
    // (and made again), never read as it was.
    void mudancaDeOutroTerminal_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("new row") << "insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA) "
                                    "values (GEN_ID(ESTFIC, 1), '000002', '2024-03-15', 'NOVA', 7)";
        QTest::newRow("quantity") << "update ESTFIC set SAIDA = 2.5 where NFISCAL = 3";
        QTest::newRow("trailing blank") << "update ESTFIC set CODIGO = '000002 ' where NFISCAL = 40";
        QTest::newRow("history") << "update ESTFIC set HISTORICO = 'OUTRO' where NFISCAL = 5";
        QTest::newRow("value") << "update ESTFIC set VALOR = 3.3 where NFISCAL = 40";
        QTest::newRow("note") << "update ESTFIC set NFISCAL = 77 where NFISCAL = 40";
        QTest::newRow("deleted") << "delete from ESTFIC where NFISCAL = 3";
        QTest::newRow("to another month") << "update ESTFIC set DATA = '2024-02-25' where NFISCAL = 3";
        QTest::newRow("from outside the range") << "update ESTFIC set DATA = '2024-04-02' where NFISCAL = 9";
    }
    void mudancaDeOutroTerminal()
    {
        QFETCH(QString, sql);
        DB_FIXTURE(fx);
        Card();
        ComoOCartao();
        const QStringList antes = Cartao("SAIDA") + Cartao("ENTRADA");
        auto outro = fx.OutroTerminal();
        QCOMPARE(outro->Executa(sql), 1);
        QVERIFY(Cartao("SAIDA") + Cartao("ENTRADA") != antes);
        ComoOCartao();
        ComoOCartao();  // through the pack made again
    }

    // Late corrections of packed months, round after round by another terminal
    // (rows changed, deleted, moved between months, out of them and back, new rows
    // in the space of deleted ones): the next packing patches the rows at the
    // logged places into each month's pack, and each pack is then byte for byte
    // the one a read of the card makes.
    void correcoesTardiasRemendamOPacote()
    {
        DB_FIXTURE(fx);
        Card();
        const auto insere = [](TLogon& l, int n, const char* inicio, int dias, const QString& prefixo) {
            l.Executa(QStringLiteral(
                          "execute block as declare i integer = 0; begin while (i < %1) do begin "
                          "insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, "
                          "TERMINAL, VENDEDOR) values (gen_id(ESTFIC, 1), lpad(mod(:i, 37), 6, '0'), "
                          "dateadd(mod(:i, %3) day to date '%2'), '%4' || mod(:i, 11), "
                          "iif(mod(:i, 5) = 0, 2, null), iif(mod(:i, 5) = 0, null, mod(:i, 4)), "
                          "iif(mod(:i, 3) = 0, null, :i), mod(:i, 9) + 0.5, mod(:i, 4) + 1, 1, mod(:i, 3)); "
                          "i = i + 1; end end")
                          .arg(n)
                          .arg(QLatin1String(inicio))
                          .arg(dias)
                          .arg(prefixo));
        };
        insere(*Logon, 600, "2024-02-01", 89, QStringLiteral("H"));
        Linha(*Logon, "000001", QDate::currentDate(), "", "3", "HOJE", 70, "1");
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
        const auto pacotes = [] {
            QStringList r;
            Logon->LeEmBloco("select MES, DADOS from ESTFIC_PACOTE order by MES", {}, [&](const LeituraEmBloco::Linha& l) {
                r << QString::number(l.Inteiro(0));
            });
            for (const QString& m : QStringList(r))
                r << QString::fromLatin1(
                    Logon->Valor("select DADOS from ESTFIC_PACOTE where MES = ?", {m.toInt()}).toByteArray().toHex());
            return r;
        };
        for (int rodada = 0; rodada < 3; ++rodada) {
            {
                auto outro = fx.OutroTerminal();
                outro->Executa("delete from ESTFIC where mod(ID, 9) = ? and DATA < '2024-05-01'", {rodada});
                // A later read frees the deleted rows' space.
                outro->Valor("select count(*) from ESTFIC");
            }
            auto outro = fx.OutroTerminal();
            insere(*outro, 40, "2024-03-01", 31, QStringLiteral("NOVA%1 ").arg(rodada));
            outro->Executa("update ESTFIC set SAIDA = coalesce(SAIDA, 0) + 1 where mod(ID, 13) = ?", {rodada});
            outro->Executa("update ESTFIC set CODIGO = CODIGO || ' ', HISTORICO = null where mod(ID, 17) = ?", {rodada});
            outro->Executa("update ESTFIC set DATA = DATA + 29 where mod(ID, 19) = ? and DATA < '2024-03-20'", {rodada});
            outro->Executa("update ESTFIC set DATA = null where mod(ID, 23) = ?", {rodada});
            if (rodada == 0)
                outro->Executa("update ESTFIC set DATA = current_date where NFISCAL = 3");
            else if (rodada == 1)
                outro->Executa("update ESTFIC set DATA = '2024-03-09' where HISTORICO = 'HOJE'");
            outro.reset();
            QStringList sqls;
            Logon->rastro = [&](const QString& sql, const QVariantList&) { sqls << sql; };
            PacotesEstoque::Prepara(*Logon, kDe, kAte);
            Logon->rastro = nullptr;
            QVERIFY(sqls.join(u'\n').contains("from ESTFIC_LUGAR l left join ESTFIC e"));
            QVERIFY2(!sqls.join(u'\n').contains("from ESTFIC e where e.DATA between"), "a month read again");
            // The patched packs hold now: the next packing has nothing to do.
            sqls.clear();
            Logon->rastro = [&](const QString& sql, const QVariantList&) { sqls << sql; };
            PacotesEstoque::Prepara(*Logon, kDe, kAte);
            Logon->rastro = nullptr;
            QVERIFY2(!sqls.join(u'\n').contains("insert into ESTFIC_PACOTE"), qPrintable(sqls.join(u'\n')));
            const QStringList remendados = pacotes();
            QCOMPARE(remendados.size(), 6);
            Logon->Executa("delete from ESTFIC_PACOTE");
            PacotesEstoque::Prepara(*Logon, kDe, kAte);
            QCOMPARE(remendados, pacotes());
            ComoOCartao();
        }
    }

    // A change logged without its place (a row of a month still current when it
    // was written, packed since) has its month read again, never patched over.
    void mudancaSemLugarLeOMesDeNovo()
    {
        DB_FIXTURE(fx);
        Card();
        ComoOCartao();
        auto outro = fx.OutroTerminal();
        {
            Transacao t(*outro);
            outro->Executa("update ESTFIC set SAIDA = 3 where NFISCAL = 3");
            // As the trigger logs a row of the current month.
            outro->Executa("delete from ESTFIC_LUGAR where TX = current_transaction");
            outro->Executa("insert into ESTFIC_MES (MES, TX) values (202403, current_transaction)");
            t.Commit();
        }
        QStringList sqls;
        Logon->rastro = [&](const QString& sql, const QVariantList&) { sqls << sql; };
        ComoOCartao();
        Logon->rastro = nullptr;
        QVERIFY(sqls.join(u'\n').contains("from ESTFIC e where e.DATA between"));
        ComoOCartao();
    }

    // A sale another terminal was writing while the pack was made, committed
    // after it: the pack cannot hold it, and the next listing shows it.
    void escritaAbertaDuranteOPacote()
    {
        DB_FIXTURE(fx);
        Card();
        auto outro = fx.OutroTerminal();
        {
            Transacao t(*outro);
            Linha(*outro, "000001", QDate(2024, 3, 20), "", "4", "VENDA ABERTA", 99, "10");
            ComoOCartao();
            QCOMPARE(Pacotes(), 3);
            t.Commit();
        }
        QVERIFY(Cartao("SAIDA").join(u'\n').contains("VENDA ABERTA"));
        ComoOCartao();
    }

    // A sale open while one terminal reads the months commits; a second terminal
    // packs them after it first, clearing that sale's log: the first read, which
    // misses the sale, is not packed over it.
    void leituraMaisAntigaNaoSubstituiAMaisNova()
    {
        DB_FIXTURE(fx);
        Card();
        auto outro = fx.OutroTerminal();
        auto escritor = fx.OutroTerminal();
        Transacao t(*escritor);
        Linha(*escritor, "000001", QDate(2024, 3, 20), "", "4", "VENDA ABERTA", 99, "10");
        PacotesEstoque::Prepara(*Logon, kDe, kAte, QDate::currentDate(), {}, [&] {
            t.Commit();
            PacotesEstoque::Prepara(*outro, kDe, kAte);
            QCOMPARE(Pacotes(), 3);
        });
        QVERIFY(Cartao("SAIDA").join(u'\n').contains("VENDA ABERTA"));
        ComoOCartao();
    }

    // A listing read inside the caller's own writes packs nothing (its packing
    // would wait for that commit); the next one outside does.
    void dentroDeUmaTransacao()
    {
        DB_FIXTURE(fx);
        Card();
        {
            Transacao t(*Logon);
            ComoOCartao();
            QCOMPARE(Pacotes(), 0);
        }
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
    }

    // A database restored from a backup numbers its transactions afresh, below
    // the packs' marks: a write after it would go unseen. Its other creation
    // date sets every pack aside, and the next listing starts the log over.
    void restauradoDeUmaCopia()
    {
        DB_FIXTURE(fx);
        Card();
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
        Logon->Executa("update ESTFIC_PACOTEMARCO set CRIADO = '2001-01-01 10:00'");
        // A write of the new numbering, its log row below the packs' marks.
        Linha(*Logon, "000002", QDate(2024, 3, 15), "", "6", "DEPOIS DA COPIA", 50, "1");
        Logon->Executa("delete from ESTFIC_MES");
        {
            // Read as a terminal whose own start-over failed would read them.
            int lidos = 0;
            const auto foto = Logon->FotoEmBloco();
            PacotesEstoque::Le(*Logon, *foto, kDe, kAte, [&](const PacotesEstoque::Pacote&) { ++lidos; });
            QCOMPARE(lidos, 0);
        }
        // The first listing starts over, and lists the card.
        QCOMPARE(Texto(RelatoriosEstoque::Saidas(*Logon, kDe, kAte, 0, QString())), Cartao("SAIDA"));
        QCOMPARE(Pacotes(), 0);
        QCOMPARE(Logon->Valor("select count(*) from ESTFIC_PACOTEMARCO where CRIADO = "
                              "(select MON$CREATION_DATE from MON$DATABASE)").toInt(), 1);
        ComoOCartao();
        QCOMPARE(Pacotes(), 3);
    }

    // The month of today is never packed; a pack this program cannot read leaves
    // its month to the card and is packed again, as is one of an earlier layout.
    void mesCorrenteEPacoteIlegivel()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Card();
        const QDate hoje = Relogio::Hoje();
        Linha(*Logon, "000001", hoje, "", "3", "HOJE", 70, "1");
        RelatoriosEstoque::Saidas(*Logon, hoje.addMonths(-1), hoje, 0, QString());
        QCOMPARE(Logon->Valor("select count(*) from ESTFIC_PACOTE where MES = ?", {PacotesEstoque::Mes(hoje)}).toInt(), 0);
        ComoOCartao();
        Logon->Executa("update ESTFIC_PACOTE set DADOS = ? where MES = 202402", {QByteArray("KPE7 truncado")});
        Logon->Executa("update ESTFIC_PACOTE set DADOS = ? where MES = 202403", {QByteArray("KPE5 antigo")});
        const auto dados = [](int mes) {
            return Logon->Valor("select DADOS from ESTFIC_PACOTE where MES = ?", {mes}).toByteArray();
        };
        // The earlier layout by its mark alone; the damaged one once a report met it.
        PacotesEstoque::Prepara(*Logon, kDe, kAte);
        PacotesEstoque::Pacote p;
        QVERIFY(PacotesEstoque::Decodifica(dados(202403), &p));
        QCOMPARE(p.linhas.size(), size_t(5));
        QCOMPARE(dados(202402), QByteArray("KPE7 truncado"));
        ComoOCartao();
        ComoOCartao();
        QVERIFY(PacotesEstoque::Decodifica(dados(202402), &p));
    }

    // The ranking of a wide range sums the packed months as the engine sums the
    // card: half cents rounded away from zero (returns too), rows of a kit
    // (VEND set) and rows without a receipt left out, one waiter's rows; then
    // again after another terminal changes a packed month. Codes alike but for
    // their leading blanks, sold alike, are ordered by name.
    void ranking()
    {
        DB_FIXTURE(fx);
        Card();
        TLogon& l = *Logon;
        Produto(" 000009", "ZEBRA");
        Produto("000009", "ABACAXI");
        Linha(l, " 000009", QDate(2024, 1, 12), "", "4", "VENDA", 25, "1");
        Linha(l, "000009", QDate(2024, 1, 13), "", "4", "VENDA", 26, "1");
        Linha(l, "000002", QDate(2024, 1, 10), "", "0.5", "VENDA", 20, "0.01");
        Linha(l, "000002", QDate(2024, 2, 10), "", "-0.5", "DEVOLUCAO", 21, "0.01");
        Linha(l, "000002", QDate(2024, 2, 11), "", "0.125", "VENDA", 22, "0.1");
        Linha(l, "000001", QDate(2024, 1, 11), "", "1.005", "VENDA", 23, "3.333");
        Linha(l, "000002 ", QDate(2024, 3, 11), "", "3", "VENDA", 24, "1.115");
        l.Executa("update ESTFIC set VEND = 1 where NFISCAL = 2");
        l.Executa("update ESTFIC set VENDEDOR = 3 where NFISCAL in (20, 22, 24)");
        const QDate de(2024, 1, 1);
        for (const std::optional<qint64> vendedor : {std::optional<qint64>(), std::optional<qint64>(3)}) {
            QCOMPARE(Ranking(de, kAte, vendedor), RankingCartao(de, kAte, vendedor));
            QVERIFY(Pacotes() > 0);
        }
        // From the packs, then from the card.
        for (const QDate& ate : {kAte, QDate(2024, 2, 15)}) {
            const QList<VendasRel::LinhaRanking> r = VendasRel::Ranking(l, de, ate, std::nullopt);
            QStringList nomes;
            for (const VendasRel::LinhaRanking& x : r)
                if (x.codigo == "000009")
                    nomes << x.nome;
            QCOMPARE(nomes, QStringList({"ABACAXI", "ZEBRA"}));
        }
        auto outro = fx.OutroTerminal();
        outro->Executa("update ESTFIC set VEND = null where NFISCAL = 2");
        QCOMPARE(Ranking(de, kAte, std::nullopt), RankingCartao(de, kAte, std::nullopt));
        outro->Executa("update ESTFIC set VENDEDOR = null where NFISCAL = 24");
        QCOMPARE(Ranking(de, kAte, 3), RankingCartao(de, kAte, 3));
    }

    // The kits of a wide range sum the packed months as the engine sums the card:
    // codes of blanks or none, a composed product registered twice counted once,
    // histories equal but for trailing blanks as one line, a row without history,
    // the composed product's rows that are no sale left out, this month's rows
    // from the card; then again after another terminal changes a packed month.
    void kits()
    {
        DB_FIXTURE(fx);
        Card();
        TLogon& l = *Logon;
        Produto("000003", "KIT CHURRASCO");
        Produto("000003", "KIT CHURRASCO DE NOVO");
        l.Executa("update PRODUTOS set COMPOSICAO = 'S' where CODIGO = '000003'");
        const QDate hoje = QDate::currentDate(), de(2024, 1, 1);
        Linha(l, "000003", QDate(2024, 3, 10), "", "1.5", "KIT CHURRASCO", 30, "45.333");
        Linha(l, "000003 ", QDate(2024, 3, 11), "", "1", "KIT CHURRASCO ", 31, "45");
        Linha(l, "000003", QDate(2024, 3, 12), "", "1", "KIT CHURRASCO", QVariant(), "45");  // no receipt
        Linha(l, "000003", QDate(2024, 3, 12), "", "1", "KIT CHURRASCO", 35, "45");
        l.Executa("update ESTFIC set VEND = 1 where NFISCAL = 35");  // a kit's own component
        Linha(l, "000003", QDate(2024, 2, 21), "", "1", QString(), 32, "2");
        Linha(l, "", QDate(2024, 3, 13), "", "2", "KIT", 33, "30");
        Linha(l, "", hoje, "", "1", "KIT ", 34, "30");
        // On the local file from the packs; through a server the engine groups the
        // kit rows and nothing of the packs crosses the network.
        QStringList lidas;
        l.rastro = [&](const QString& sql, const QVariantList&) { lidas << sql; };
        const QStringList r = Kits(de, hoje);
        l.rastro = nullptr;
        QCOMPARE(lidas.filter("ESTFIC_PACOTE").isEmpty(), l.ViaServidor());
        if (!l.ViaServidor())
            QVERIFY(Pacotes() > 0);
        QCOMPARE(r, KitsCartao(de, hoje));
        QCOMPARE(r, QStringList({"|KIT CHURRASCO|2024-03-10|2.500|113.000", "|KIT|2024-03-05|5.000|150.000",
                                 "|SEM CODIGO|2024-03-06|1.000|0.000", "||2024-02-21|1.000|2.000"}));
        auto outro = fx.OutroTerminal();
        outro->Executa("update ESTFIC set NFISCAL = 36 where NFISCAL is null and CODIGO = '000003'");
        QCOMPARE(Kits(de, hoje), KitsCartao(de, hoje));
        QVERIFY(Kits(de, hoje).contains("|KIT CHURRASCO|2024-03-10|3.500|158.000"));
    }

    // "Produtos vendidos Garcom" over most periods reads the packs and the rest of
    // the card by date: the same text as the card read by period, with sale rows
    // of no quantity, of no date, of today and of long ago, before and after
    // another terminal changes a packed month.
    void produtosGarcom()
    {
        DB_FIXTURE(fx);
        Card();
        TLogon& l = *Logon;
        const QDate hoje = QDate::currentDate();
        Linha(l, "000001", QDate(2024, 3, 12), "", "0", "ZERO", 30, "11.11");
        Linha(l, "000002", QDate(), "", "2", "SEM DATA", 31, "4");
        Linha(l, "000002", hoje, "", "1", "HOJE", 32, "4");
        Linha(l, "000001", QDate(2001, 5, 5), "", "1", "ANTIGA", 33, "7");
        l.Executa("update ESTFIC set CAIXA = mod(ID, 9) + 1, VENDEDOR = mod(ID, 2) + 3");
        auto garcom = [](std::optional<qint64> vendedor, qint64 atual) {
            const qint64 caixa = std::exchange(CaixaAtual, atual);
            const QStringList r = VendasRel::ProdutosGarcom(*Logon, vendedor, std::nullopt, 1, 9, "a", "b");
            CaixaAtual = caixa;
            return r;
        };
        auto outro = fx.OutroTerminal();
        for (int vez = 0; vez < 2; ++vez) {
            for (const std::optional<qint64> vendedor : {std::optional<qint64>(), std::optional<qint64>(3)})
                QCOMPARE(garcom(vendedor, 9), garcom(vendedor, 0));
            QVERIFY(Pacotes() > 0);
            outro->Executa("update ESTFIC set VENDEDOR = 3, SAIDA = 5 where NFISCAL = 30");
        }
    }

    // The result of most periods reads the packs too: the same lines as the card
    // read by period, with a first row's cost changed by another terminal, a
    // sale row without quantity, one with receipt 0 and one dated today.
    void apura()
    {
        DB_FIXTURE(fx);
        Card();
        TLogon& l = *Logon;
        Linha(l, "000001", QDate(2024, 3, 12), "", "", "SEM QUANTIDADE", 30, "10");
        Linha(l, "000002", QDate(2024, 3, 13), "", "2", "RECIBO ZERO", 0, "4");
        Linha(l, "000002", QDate::currentDate(), "", "1", "HOJE", 32, "4");
        l.Executa("update ESTFIC set CAIXA = mod(ID, 9) + 1, CUSTO = ID / 4.0");
        auto apura = [](qint64 atual) {
            const qint64 caixa = std::exchange(CaixaAtual, atual);
            QStringList r;
            for (const auto& x : VendasRel::Apura(*Logon, 1, 9))
                r << QStringList{x.codigo, x.nome, x.classe, x.quant.ToSql(), x.custo.ToSql(), x.venda.ToSql()}.join(u'|');
            CaixaAtual = caixa;
            return r;
        };
        auto outro = fx.OutroTerminal();
        QStringList antes;
        for (int vez = 0; vez < 2; ++vez) {
            const QStringList pacotes = apura(9);
            QCOMPARE(pacotes, apura(0));
            QVERIFY(Pacotes() > 0);
            QVERIFY(pacotes.size() >= 3);
            QVERIFY(pacotes != antes);
            antes = pacotes;
            outro->Executa("update ESTFIC set CUSTO = 7.25 where ID = (select min(ID) from ESTFIC where CODIGO = '000002')");
        }
    }

    // The closing report of a period opened months ago reads the packs and the
    // rest of the card: the plain statement's lines, before and after another
    // terminal moves a packed row to or from the terminal or to another period.
    void fechamentoDosPacotes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("terminal away") << "update ESTFIC set TERMINAL = 2 where NFISCAL = 14";
        QTest::newRow("terminal here") << "update ESTFIC set TERMINAL = 1 where NFISCAL = 15";
        QTest::newRow("another period") << "update ESTFIC set CAIXA = 9 where NFISCAL = 16";
    }
    void fechamentoDosPacotes()
    {
        QFETCH(QString, sql);
        DB_FIXTURE(fx);
        Caixa();
        QCOMPARE(FechamentoComoOCartao(fx.logon()), kDosPacotes);
        QVERIFY(Pacotes() >= 3);
        const QStringList antes = FechamentoCartao();
        QCOMPARE(antes.size(), 12);
        auto outro = fx.OutroTerminal();
        QCOMPARE(outro->Executa(sql), 1);
        QVERIFY(FechamentoCartao() != antes);
        QCOMPARE(FechamentoComoOCartao(fx.logon()), kDosPacotes);
        QCOMPARE(FechamentoComoOCartao(fx.logon()), kDosPacotes);  // through the pack made again
    }

    // A period opened since the first day of last month, or without an opening
    // date, or followed by a period opened within four weeks of it (an old
    // everyday period printed again), reads the plain statement and packs nothing.
    void fechamentoCurto_data()
    {
        QTest::addColumn<QVariant>("abertura");
        QTest::addColumn<QVariant>("seguinte");  // the next period's opening
        QTest::addColumn<bool>("longo");
        momento_ = Relogio::Agora();
        const QDate hoje = momento_.date(), mesPassado = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        const QVariant nenhum;
        QTest::newRow("today") << QVariant(hoje) << nenhum << false;
        QTest::newRow("first day of last month") << QVariant(mesPassado) << nenhum << false;
        QTest::newRow("the day before") << QVariant(mesPassado.addDays(-1)) << nenhum << true;
        QTest::newRow("no date") << QVariant(QMetaType::fromType<QDate>()) << nenhum << false;
        QTest::newRow("no opening row") << QVariant() << nenhum << false;
        const QDate antigo = mesPassado.addMonths(-3).addDays(9);
        QTest::newRow("old, the next opened the day after") << QVariant(antigo) << QVariant(antigo.addDays(1)) << false;
        QTest::newRow("old, the next opened 27 days after") << QVariant(antigo) << QVariant(antigo.addDays(27))
                                                            << false;
        QTest::newRow("old, the next opened 28 days after") << QVariant(antigo) << QVariant(antigo.addDays(28))
                                                            << true;
        QTest::newRow("old, the next without a date") << QVariant(antigo) << QVariant(QMetaType::fromType<QDate>())
                                                      << true;
    }
    void fechamentoCurto()
    {
        QFETCH(QVariant, abertura);
        QFETCH(QVariant, seguinte);
        QFETCH(bool, longo);
        const Relogio::Fixo relogio(momento_);
        DB_FIXTURE(fx);
        Caixa();
        Logon->Executa("delete from CONTDATA");
        if (abertura.isValid())
            Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 8, ?)", {abertura});
        if (seguinte.isValid())
            Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 9, ?)", {seguinte});
        QCOMPARE(FechamentoComoOCartao(fx.logon()), longo ? kDosPacotes : kDoCartao);
        QCOMPARE(Pacotes() > 0, longo);
    }

    // "Balancete Mensal" of every product, then another period's row of a packed
    // month stamped as the long period's own on the same terminal: the closing
    // report of the long period patches that month's pack once and then keeps to
    // the packs (the balance and its window leave no snapshot of this connection
    // open, which would keep the change logged and the month packed again at
    // every report).
    void fechamentoDepoisDoBalancete()
    {
        DB_FIXTURE(fx);
        Caixa();
        TLogon& l = fx.logon();
        Produto("000001", "ARROZ");
        // As its window does: the groups listed, then the balance read.
        QCOMPARE(RelatoriosEstoque::Grupos(l, 6, "-").size(), 1);
        QCOMPARE(RelatoriosEstoque::Balancete(l, QDate(2024, 1, 1), QDate::currentDate(), 0).size(), 1);
        QVERIFY(Pacotes() >= 3);
        QCOMPARE(l.Executa("update ESTFIC set CAIXA = 8 where CAIXA = 9"), 1);
        auto outro = fx.OutroTerminal();
        const QStringList cartao = FechamentoCartao(*outro);
        QCOMPARE(cartao.size(), 12);
        for (int vez = 0; vez < 2; ++vez) {
            QStringList lidas;
            l.rastro = [&](const QString& sql, const QVariantList&) { lidas << sql; };
            const QStringList lido = FechamentoLido(l);
            l.rastro = nullptr;
            QCOMPARE(lido, cartao);
            // The card's rest is read by date only beside packs.
            QVERIFY(!lidas.filter("IX_ESTFIC_DATA").isEmpty());
            // Packing reserves the packs' mark: the second report packs nothing.
            QCOMPARE(lidas.filter("update ESTFIC_PACOTEMARCO").isEmpty(), vez == 1);
        }
    }

    // "Balancete Mensal" of one group takes the card's code index while the group
    // is small and the monthly packs once it is large (the size picks the road):
    // on both it answers the rows of that group in the balance of every product,
    // and the figures counted by hand, after a late correction of a packed month
    // by another terminal (the packs' road patches the month first).
    void balanceteDeUmGrupo_data()
    {
        QTest::addColumn<int>("outros");  // more products of the group, that never moved
        QTest::addColumn<bool>("pacotes");
        QTest::newRow("small group: code index") << 10 << false;
        QTest::newRow("large group: packs") << int(CaminhoDoBalancete::kMaxProdutosPeloCodigo) << true;
    }
    void balanceteDeUmGrupo()
    {
        QFETCH(int, outros);
        QFETCH(bool, pacotes);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const QDate de(2024, 2, 20), ate(2024, 4, 10);
        Produto("000001", "ARROZ", 1);
        Produto("000001", "ARROZ OUTRA VEZ", 1);  // registered twice in its group: its rows count once
        Produto("000002", "FEIJAO", 1);
        Produto("000003", "SAL", 2);
        Produto("000004", "SO ANTES", 1);
        l.Executa(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                 "insert into PRODUTOS (ID, CODIGO, NOME, CLASSE) "
                                 "values (gen_id(PRODUTOS, 1), 'G' || :i, 'G' || :i, 1); i = i + 1; end end")
                      .arg(outros));
        Linha(l, "000001", QDate(2024, 1, 10), "10", "", "NF", 1, "1");
        Linha(l, "000001", de.addDays(-1), "", "1", "ANTES", 2, "1");
        Linha(l, "000001", de, "", "2", "VENDA", 3, "1");
        Linha(l, "000001 ", QDate(2024, 3, 5), "", "1.5", "VENDA", 4, "1");  // a trailing blank
        Linha(l, "000002", QDate(2024, 3, 15), "4", "", "NF", 5, "1");
        Linha(l, "000002", ate, "", "0.125", "VENDA", 6, "1");
        Linha(l, "000002", ate.addDays(1), "", "9", "DEPOIS", 7, "1");
        Linha(l, "000003", QDate(2024, 3, 1), "7", "", "NF", 8, "1");  // another group
        // Moved before the period only, years before: the card's first day far back
        // has the ranges read through the summary.
        Linha(l, "000004", QDate(2010, 1, 5), "3", "", "NF", 9, "1");
        const auto linhas = [&](int grupo) {
            QStringList r;
            for (const auto& x : RelatoriosEstoque::Balancete(l, de, ate, grupo))
                if (grupo != 0 || x.classe == 1)
                    r << QStringList{x.codigo, x.nome, x.anterior.ToSql(), x.entradas.ToSql(), x.saidas.ToSql()}
                             .join(u'|');
            return r;
        };
        const auto mao = [](const char* feijao) {
            return QStringList{"000001|ARROZ|9.000|0.000|3.500", "000001|ARROZ OUTRA VEZ|9.000|0.000|3.500",
                               QString("000002|FEIJAO|0.000|%1|0.125").arg(feijao)};
        };
        // The summary cut inside the period and behind the server's yesterday: the
        // group's read moves it for later reports and reads on the one it began with.
        QCOMPARE(EstoqueFicha::AtualizaResumo(l, QDate(2024, 3, 1)), std::optional<QDate>(QDate(2024, 3, 1)));
        QCOMPARE(linhas(1), mao("4.000"));
        const QDate ontem = l.Valor("select dateadd(-1 day to current_date) from RDB$DATABASE").toDate();
        QCOMPARE(l.Valor("select CORTE from ESTSALDOCORTE").toDate(), ontem);
        QCOMPARE(linhas(0), mao("4.000"));  // packs every finished month
        QVERIFY(Pacotes() >= 3);
        // March's entry corrected late: 4 -> 6.
        QCOMPARE(fx.OutroTerminal()->Executa("update ESTFIC set ENTRADA = 6 where NFISCAL = 5"), 1);
        QStringList lidas;
        l.rastro = [&](const QString& sql, const QVariantList&) { lidas << sql; };
        const QStringList grupo = linhas(1);
        l.rastro = nullptr;
        QCOMPARE(!lidas.filter("from ESTFIC_PACOTE").isEmpty(), pacotes);
        QCOMPARE(!lidas.filter("IX_ESTFIC_CODIGO_DATA").isEmpty(), !pacotes);
        QCOMPARE(grupo, mao("6.000"));
        QCOMPARE(linhas(0), grupo);
    }

    // The long road names its lines from the whole register read beside the packs;
    // it prints what the everyday road prints: a code registered twice by its
    // first row, a register code with a trailing blank, a fraction grouped by its
    // first flavour, a code the register lacks, products never sold.
    void fechamentoImpressoNosDoisCaminhos()
    {
        DB_FIXTURE(fx);
        Caixa();
        TLogon& l = *Logon;
        const auto produto = [&](const char* codigo, const char* nome, int classe) {
            l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE) values (GEN_ID(PRODUTOS, 1), ?, ?, ?)",
                      {codigo, nome, classe});
        };
        produto("000002", "FEIJAO", 2);
        produto("000001", "ARROZ", 1);
        produto("000001", "ARROZ REPETIDO", 3);
        produto("000003 ", "FAROFA", 4);
        produto("000009", "NUNCA VENDIDO", 5);
        l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 2, 'PRATOS')");
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) values "
                  "(GEN_ID(ESTFIC, 1), '/000002/00001/', '2024-02-20', 'PIZZA 1/2', 1, 20, 30, 8, 1)");
        const auto relatorio = [&] {
            Fechamento::Opcoes o;
            o.completo = true;
            return Fechamento::Monta(Fechamento::Le(fx.logon(), 8, 1), o, {"E", "", "", "", "8", "1"});
        };
        QCOMPARE(FechamentoComoOCartao(fx.logon()), kDosPacotes);
        const QStringList longo = relatorio();
        l.Executa("update CONTDATA set DATA = current_date where CAIXA = 8");
        QCOMPARE(FechamentoComoOCartao(fx.logon()), kDoCartao);
        // Past the header, whose opening date was moved.
        QCOMPARE(longo.mid(6), relatorio().mid(6));
        const qsizetype pratos = longo.indexOf("PRATOS");
        QVERIFY(pratos > 0);
        QCOMPARE(longo.mid(pratos + 1, 2), QStringList({"FEIJAO               2,125   17,00",
                                                        "PIZZA 1/2              1,0   20,00"}));
        QVERIFY(longo.contains("ARROZ                  9,0   90,00"));
        QVERIFY(!longo.join(u'\n').contains("REPETIDO"));
    }

    // A database upgraded from the trigger that did not log TERMINAL: that trigger
    // goes, and the packs made under it are never read again. A write begun under
    // it and still open when the upgrade ran is not packed over either: packing
    // waits for it to end.
    void atualizaDoGatilhoAntigo()
    {
        DB_FIXTURE(fx);
        Caixa();
        TLogon& l = fx.logon();
        l.ExecutaDdl("drop trigger ESTFIC_MES_L");
        l.ExecutaDdl("create trigger ESTFIC_MES for ESTFIC active after insert or update or delete position 30 as\n"
                     "declare variable m integer;\n"
                     "begin\n"
                     "  if (updating and new.TERMINAL is distinct from old.TERMINAL) then exit;\n"
                     "  m = extract(year from coalesce(new.DATA, old.DATA)) * 100 + "
                     "extract(month from coalesce(new.DATA, old.DATA));\n"
                     "  insert into ESTFIC_MES (MES, TX) values (:m, current_transaction);\n"
                     "end");
        // Each report on a terminal of its own, closed after: the reads a
        // connection keeps open would hold back the packing as an open write does.
        const auto comoOCartao = [&] {
            auto terminal = fx.OutroTerminal();
            return FechamentoComoOCartao(*terminal);
        };
        QCOMPARE(comoOCartao(), kDosPacotes);
        const int feitos = Pacotes();
        QVERIFY(feitos >= 3);
        auto outro = fx.OutroTerminal();
        {
            Transacao t(*outro);
            outro->Executa("update ESTFIC set TERMINAL = 2 where NFISCAL = 14");
            // A terminal starting with this version upgrades the database.
            auto novo = fx.OutroTerminal();
            QCOMPARE(AtualizaBanco(*novo), QStringList());
            novo.reset();
            QCOMPARE(l.Valor("select list(trim(rdb$trigger_name)) from rdb$triggers "
                             "where rdb$trigger_name starting with 'ESTFIC_MES'").toString(),
                     QString("ESTFIC_MES_L"));
            for (int vez = 0; vez < 2; ++vez) {
                QCOMPARE(comoOCartao(), kDoCartao);
                QCOMPARE(Pacotes(), 0);
            }
            t.Commit();
        }
        QCOMPARE(comoOCartao(), kDosPacotes);
        QCOMPARE(Pacotes(), feitos);
    }

    // Bytes that are not a whole pack of this layout are refused, never read past.
    void decodifica()
    {
        PacotesEstoque::Pacote p;
        p.mes = 202403;
        p.codigos = {"000001", "ÇÓDIGO"};
        p.historicos = {"VENDA"};
        // Extremes of every field, nulls, IDs going back, a cost a float holds.
        PacotesEstoque::Movimento a{}, b{};
        a.codigo = 1;
        a.historico = PacotesEstoque::kNenhum;
        a.saida = -999999999999999;
        a.entrada = std::numeric_limits<qint64>::max();
        a.valor = 5;
        a.id = std::numeric_limits<qint32>::max();
        a.dia = qint32(QDate(2024, 3, 31).toJulianDay());
        a.nfiscal = std::numeric_limits<qint32>::min();
        a.vendedor = -1;
        a.caixa = 376;
        a.terminal = 3;
        a.custo = 1.5;
        b.codigo = PacotesEstoque::kNenhum;
        b.historico = 0;
        b.id = 1;
        b.dia = qint32(QDate(2024, 3, 1).toJulianDay());
        b.nulos = PacotesEstoque::kSemEntrada | PacotesEstoque::kSemNota | PacotesEstoque::kSemCaixa
                  | PacotesEstoque::kSemTerminal;
        b.caixa = 2;
        b.custo = 0.25;
        p.linhas = {a, b};
        const auto igual = [](const PacotesEstoque::Movimento& x, const PacotesEstoque::Movimento& y) {
            return std::tuple(x.entrada, x.saida, x.valor, x.custo, x.id, x.dia, x.nfiscal, x.vendedor, x.terminal,
                              x.codigo, x.historico, x.nulos)
                   == std::tuple(y.entrada, y.saida, y.valor, y.custo, y.id, y.dia, y.nfiscal, y.vendedor, y.terminal,
                                 y.codigo, y.historico, y.nulos);
        };
        const QByteArray bytes = PacotesEstoque::Codifica(p);
        PacotesEstoque::Pacote lido;
        QVERIFY(PacotesEstoque::Decodifica(bytes, &lido));
        QCOMPARE(lido.codigos, p.codigos);
        QCOMPARE(lido.linhas.size(), size_t(2));
        QVERIFY(igual(lido.linhas[0], a));
        QCOMPARE(lido.linhas[0].caixa, 376);
        QVERIFY(igual(lido.linhas[1], b));
        // Deflated, for a server's terminals: the same rows; damaged, refused.
        const QByteArray deflado = PacotesEstoque::Codifica(p, true);
        QVERIFY(deflado.size() < bytes.size() + 64);
        QVERIFY(PacotesEstoque::Decodifica(deflado, &lido));
        QVERIFY(igual(lido.linhas[0], a) && igual(lido.linhas[1], b));
        QVERIFY(!PacotesEstoque::Decodifica(deflado.left(deflado.size() - 3), &lido));
        QVERIFY(!PacotesEstoque::Decodifica(deflado.left(12), &lido));
        // A cost a float cannot hold keeps all its digits.
        p.linhas[1].custo = 0.1;
        QVERIFY(PacotesEstoque::Decodifica(PacotesEstoque::Codifica(p), &lido));
        QCOMPARE(lido.linhas[1].custo, 0.1);
        QVERIFY(!PacotesEstoque::Decodifica(bytes.left(bytes.size() - 1), &lido));
        QVERIFY(!PacotesEstoque::Decodifica(bytes + "x", &lido));
        // The same bytes under an earlier layout's mark (plain or deflated) are refused.
        for (QByteArray antiga : {bytes, deflado}) {
            antiga[3] = char(antiga[3] - 1);
            QVERIFY(!PacotesEstoque::Decodifica(antiga, &lido));
        }
        QVERIFY(!PacotesEstoque::Decodifica(QByteArray(), &lido));
        QByteArray muitas = bytes;  // a row count far past the bytes
        muitas.replace(muitas.indexOf("VENDA") + 5, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QVERIFY(!PacotesEstoque::Decodifica(muitas, &lido));
        p.linhas[0].codigo = 2;  // past the list of codes
        QVERIFY(!PacotesEstoque::Decodifica(PacotesEstoque::Codifica(p), &lido));
        // The texts outlive the bytes they were read from, and a copy of the pack the pack.
        p.linhas[0].codigo = 1;
        for (const bool deflado : {false, true}) {
            PacotesEstoque::Pacote copia;
            {
                PacotesEstoque::Pacote solto;
                QVERIFY(PacotesEstoque::Decodifica(PacotesEstoque::Codifica(p, deflado), &solto));
                copia = solto;
            }
            QList<QByteArray> lixo;  // of every small size: one lands where the freed bytes were
            for (int n = 1; n < 2048; n += 8)
                lixo << QByteArray(n, 'x');
            QCOMPARE(copia.codigos, p.codigos);
            QCOMPARE(copia.historicos, p.historicos);
        }
    }
};
KESTROM_DB_TEST(TestPacotesEstoque)

#include "TestPacotesEstoque.moc"
