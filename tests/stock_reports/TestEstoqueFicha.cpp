#include "foundation/EstoqueFicha.h"
#include "foundation/PacotesEstoque.h"
#include "stock_reports/Movimentos.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"
#include "EstoqueTeste.h"

#include <QSqlQuery>
#include <QTest>

using namespace EstoqueTeste;

class TestEstoqueFicha : public QObject {
    Q_OBJECT
private slots:
    // Stored average (empty: none) and cost of the product, its balance before,
    // then an entry at a cost: the new MEDIO, or the product left as it was when
    // no average can form. Each row is booked three ways, on three products set
    // up alike: by the rule alone, by the manual movement and by the invoice.
    void medioDeUmaEntrada_data()
    {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<QString>("custoProduto");
        QTest::addColumn<QString>("saldo");  // as entries (negative: exits)
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("esperado");  // empty: product unchanged
        QTest::newRow("first entry ignores old average") << "99" << "1" << "" << "10" << "4" << "4.000";
        QTest::newRow("large balance") << "2" << "1" << "2500" << "100" << "3" << "2.038";
        QTest::newRow("negative balance weighs the average") << "10" << "1" << "-2" << "5" << "12" << "13.333";
        QTest::newRow("entry brings the balance to zero") << "7" << "1" << "-5" << "5" << "3" << "";
        QTest::newRow("empty average reads as the cost: 3 CERVEJA sold") << "" << "3.5" << "-3" << "24" << "3.5"
                                                                        << "3.500";
        QTest::newRow("zero average reads as the cost") << "0" << "1" << "-1" << "10" << "8" << "8.778";
        QTest::newRow("empty average weighs the cost") << "" << "1" << "10" << "10" << "3" << "2.000";
        QTest::newRow("negative average takes the entry's cost") << "2" << "1" << "-6" << "4" << "10" << "10.000";
        QTest::newRow("entry short of the shortfall weighs it") << "10" << "1" << "-10" << "4" << "12" << "8.667";
        QTest::newRow("fractions rounded once") << "3.333" << "1" << "0.5" << "0.25" << "1.111" << "2.592";
        QTest::newRow("negative entry: zero divisor") << "7" << "1" << "5" << "-5" << "3" << "";
    }
    void medioDeUmaEntrada()
    {
        QFETCH(QString, medio);
        QFETCH(QString, custoProduto);
        QFETCH(QString, saldo);
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, esperado);
        DB_FIXTURE(fx);
        const QString regra = "000001", movimento = "000002", nota = "000003";
        for (const QString& codigo : {regra, movimento, nota}) {
            Produto(codigo, "A", 1, medio.isEmpty() ? "0" : medio.toLatin1().constData(),
                    custoProduto.toLatin1().constData(), "2");
            if (saldo.startsWith('-'))
                Ficha(codigo, QDate(2024, 1, 1), "", saldo.mid(1).toLatin1().constData());
            else if (!saldo.isEmpty())
                Ficha(codigo, QDate(2024, 1, 1), saldo.toLatin1().constData(), "");
        }
        if (medio.isEmpty())
            Logon->Executa("update PRODUTOS set MEDIO = null");
        const Decimal q = *Decimal::ParseSql(quant), c = *Decimal::ParseSql(custo), venda = Decimal::FromInt(9);

        EstoqueFicha::Movimento m;
        m.codigo = regra;
        m.data = QDate(2024, 2, 1);
        m.historico = "NF";
        m.entrada = q;
        m.valor = m.custo = c;
        m.venda = venda;
        m.formaMedio = true;
        EstoqueFicha::Produto r{};
        EstoqueFicha::EmTransacao(fx.logon(), [&] { r = EstoqueFicha::Lanca(fx.logon(), m); });
        QVERIFY(r == (esperado.isEmpty() ? EstoqueFicha::Produto::Inalterado : EstoqueFicha::Produto::Atualizado));
        // The windows' writes refuse a negative quantity before any rule.
        const bool escreve = q > Decimal();
        DadosMovEst e{movimento, "01/02/24", "MOV", "1", q.Format(3), c.Format(3), venda.Format(2), "31/12/25"};
        QCOMPARE(ConfirmaMovEst(fx.logon(), e, QDate(2024, 3, 9)).isEmpty(), escreve);
        DadosNF d{"4512", "01/02/24", "", {LinhaNF{nota, "A", q, c, venda}}, std::nullopt};
        QCOMPARE(ProcessaNF(fx.logon(), d, QDate(2024, 3, 9)).isEmpty(), escreve);

        // The entry's stock card row is written whatever becomes of the product;
        // columns read as text, "-" for an empty one.
        const auto colunas = [](const char* tabela, const QStringList& nomes, const QString& onde, const QVariantList& v) {
            QStringList t;
            for (const QString& n : nomes)
                t << "coalesce(cast(" + n + " as varchar(24)), '-')";
            return Logon->Valor(QString("select list(%1) from %2 where %3").arg(t.join(" || '|' || "), tabela, onde), v)
                .toString();
        };
        const auto linha = [&](const QString& codigo, const char* historico) {
            return colunas("ESTFIC", {"ENTRADA", "SAIDA", "VALOR", "NFISCAL"}, "CODIGO = ? and HISTORICO = ?",
                           {codigo, historico});
        };
        QCOMPARE(linha(regra, "NF"), QString("%1|0.000|%2|-").arg(q.ToSql(), c.ToSql()));
        if (escreve) {
            QCOMPARE(linha(movimento, "MOV"), QString("%1|0.000|9.000|-").arg(q.ToSql()));
            QCOMPARE(linha(nota, "NF:4512 OBS:"), QString("%1|-|%2|4512").arg(q.ToSql(), c.ToSql()));
        } else {
            QCOMPARE(Linhas("select count(*) from ESTFIC where CODIGO <> ?", {regra}), saldo.isEmpty() ? 0 : 2);
        }
        // The product row: every column the entry writes, or none of them.
        const auto produto = [&](const QString& codigo) {
            return colunas("PRODUTOS", {"MEDIO", "CUSTO", "VALOR", "VALIDADE"}, "CODIGO = ?", {codigo});
        };
        const QString antes = QString("%1|%2|2.000|-").arg(medio.isEmpty() ? "-" : Decimal::ParseSql(medio)->ToSql(),
                                                             Decimal::ParseSql(custoProduto)->ToSql());
        const QString depois = QString("%1|%2|9.000|").arg(esperado, c.ToSql());
        for (const QString& codigo : {regra, movimento, nota})
            QCOMPARE(produto(codigo), esperado.isEmpty() ? antes : depois + (codigo == movimento ? "2025-12-31" : "-"));
    }

    void saldosSomamSoOQueEstaPreenchido()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A");
        Produto("000002", "B", 2);
        Ficha("000001", QDate(2024, 1, 1), "10", "");
        Ficha("000001", QDate(2024, 1, 5), "", "3");
        Ficha("000001", QDate(2024, 1, 9), "0", "1.5");
        Ficha("000002", QDate(2024, 1, 5), "2", "2");  // moved, sums to zero
        auto& l = fx.logon();
        QCOMPARE(EstoqueFicha::Saldo(l, "000001").ToSql(), QString("5.500"));
        QCOMPARE(EstoqueFicha::Saldo(l, "000001", QDate(2024, 1, 5)).ToSql(), QString("7.000"));
        QCOMPARE(EstoqueFicha::Saldo(l, "999999"), Decimal());
        const auto todos = EstoqueFicha::TotaisPorProduto(l);
        QCOMPARE(todos.size(), 2);
        QCOMPARE(todos["000001"].entradas.ToSql(), QString("10.000"));
        QCOMPARE(todos["000001"].saidas.ToSql(), QString("4.500"));
        QVERIFY(todos.contains("000002") && todos["000002"].Saldo().IsZero());
        const auto periodo = EstoqueFicha::TotaisPorProduto(l, QDate(2024, 1, 5), QDate(2024, 1, 9));
        QCOMPARE(periodo["000001"].entradas.ToSql(), QString("0.000"));
        QCOMPARE(periodo["000001"].saidas.ToSql(), QString("4.500"));
        const auto grupo = EstoqueFicha::TotaisPorProduto(l, std::nullopt, QDate(2024, 1, 4), 1);
        QCOMPARE(grupo.keys(), QList<QString>{"000001"});
        QCOMPARE(grupo["000001"].Saldo().ToSql(), QString("10.000"));
        QCOMPARE(EstoqueFicha::SaldoTexto(Decimal::FromInt(2500)), QString("       2.500"));
    }

    // A terminal that started its booking before another one committed an entry
    // of the same product waits, conflicts, and books again over the new balance.
    void doisTerminaisNoMesmoProduto()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A", 1, "2");
        Ficha("000001", QDate(2024, 1, 1), "10", "");
        auto outro = fx.OutroTerminal();
        auto entrada = [](const char* q, const char* c) {
            EstoqueFicha::Movimento m;
            m.codigo = "000001";
            m.data = QDate(2024, 2, 1);
            m.historico = "E";
            m.entrada = *Decimal::ParseSql(QString::fromLatin1(q));
            m.valor = m.custo = *Decimal::ParseSql(QString::fromLatin1(c));
            m.formaMedio = true;
            return m;
        };
        int tentativas = 0;
        EstoqueFicha::EmTransacao(fx.logon(), [&] {
            if (++tentativas == 1)  // the other terminal commits inside this one's snapshot
                EstoqueFicha::EmTransacao(*outro, [&] { EstoqueFicha::Lanca(*outro, entrada("10", "4")); });
            EstoqueFicha::Lanca(fx.logon(), entrada("20", "6"));
        });
        QCOMPARE(tentativas, 2);
        QCOMPARE(Linhas("select count(*) from ESTFIC where HISTORICO = 'E'"), 2);
        // 10 at 2, then 10 at 4 -> 3; then 20 at 6 over 20 at 3 -> 4.5
        QCOMPARE(Medio("000001").ToSql(), QString("4.500"));
    }

    // The summary path answers what a plain grouped sum over the card answers, for
    // every kind of range, before the summary exists, after it moves, after a
    // back-dated entry, a correction across the cut-off and a deletion, and while
    // another terminal writes around a move.
    void resumoIgualASomaSimples()
    {
        DB_FIXTURE(fx);
        auto& l = fx.logon();
        // Dated ahead of the server's day, which every report moves the summary to.
        const QDate c = QDate::currentDate().addDays(60);
        Produto("000001", "A", 1);
        Produto("000001", "A OUTRA VEZ", 1);  // registered twice in its group: its rows still count once
        Produto("000002", "B", 1);
        Produto("000003", "C", 2);
        for (int d = -40; d <= 10; d += 3) {
            Ficha("000001", c.addDays(d), "5", "2");
            Ficha(d % 2 ? "000002" : "000003", c.addDays(d), "", "1.25");
        }
        Ficha("000002", c, "4", "");
        Ficha("000003", QDate(1999, 5, 1), "7", "1");   // before the period reports' first day
        Ficha("777777", c.addDays(-2), "3", "0");       // a code with no product row
        Logon->Executa("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA) values (GEN_ID(ESTFIC, 1), '000001', 9, 1)");
        auto outro = fx.OutroTerminal();
        {
            // No summary can form while a terminal that began earlier is open: the card alone.
            Transacao t(*outro);
            outro->Executa("update PRODUTOS set MINIMO = 1 where CODIGO = '000003'");
            Confere(l, c);
            QVERIFY(Logon->Valor("select CORTE from ESTSALDOCORTE").isNull());
            t.Commit();
        }
        QCOMPARE(EstoqueFicha::AtualizaResumo(l, c), std::optional<QDate>(c));
        QCOMPARE(Linhas("select count(*) from ESTSALDO"), 4);
        Confere(l, c);

        // Rows after the cut-off, the day's sales among them, leave the log alone.
        Ficha("000001", c.addDays(1), "0", "1");
        QCOMPARE(Linhas("select count(*) from ESTSALDOMOV"), 0);
        Ficha("000003", c.addDays(-30), "2.5", "");  // back-dated entry
        Logon->Executa("update ESTFIC set DATA = ?, ENTRADA = 11 where CODIGO = '000001' and DATA = ?",
                       {c.addDays(5), c.addDays(-4)});  // moved across the cut-off
        Logon->Executa("update ESTFIC set SAIDA = 3 where CODIGO = '000002' and DATA = ?", {c.addDays(-31)});
        Logon->Executa("update ESTFIC set HISTORICO = 'Y' where CODIGO = '000002'");  // no amount changes
        Logon->Executa("delete from ESTFIC where CODIGO = '777777'");
        Confere(l, c);

        // Another terminal began writing before the next move: the move waits for it.
        const QDate c2 = c.addDays(6);
        {
            Transacao t(*outro);
            outro->Executa("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA) values (GEN_ID(ESTFIC, 1), '000002', ?, 8)",
                           {c.addDays(3)});
            QCOMPARE(EstoqueFicha::AtualizaResumo(l, c2), std::optional<QDate>(c));
            Confere(l, c);
            t.Commit();
        }
        Confere(l, c);
        // One that begins after the threshold moved is logged and need not be waited for.
        {
            Transacao t(*outro);
            outro->Executa("insert into ESTFIC (ID, CODIGO, DATA, SAIDA) values (GEN_ID(ESTFIC, 1), '000003', ?, 6)",
                           {c.addDays(2)});
            outro->Executa("delete from ESTFIC where CODIGO = '000001' and DATA = ?", {c.addDays(-1)});
            QCOMPARE(EstoqueFicha::AtualizaResumo(l, c2), std::optional<QDate>(c2));
            Confere(l, c2);
            t.Commit();
        }
        QVERIFY(Linhas("select count(*) from ESTSALDOMOV") > 0);
        Confere(l, c2);
        QCOMPARE(EstoqueFicha::AtualizaResumo(l, c2.addDays(1)), std::optional<QDate>(c2.addDays(1)));
        QCOMPARE(Linhas("select count(*) from ESTSALDOMOV"), 0);
        Confere(l, c2);
    }

    // Every product's ranges read the finished months from their packs: what they
    // answer is still what the card holds, rows without an entry or an exit and
    // codes alike but for a trailing blank included, over ranges cut inside a
    // month, reaching back past the summary's worth of months, and ending in
    // the month not yet packed; again after another terminal changes a packed
    // month, and once that month is packed again.
    void faixasDosPacotes()
    {
        DB_FIXTURE(fx);
        auto& l = fx.logon();
        const QDate hoje = QDate::currentDate(), mes(hoje.year(), hoje.month(), 1);
        const QDate m3 = mes.addMonths(-3), m2 = mes.addMonths(-2), antigo = mes.addYears(-5);
        Produto("000001", "A", 1);
        Produto("000002", "B", 2);
        Produto("000003", "C", 2);
        Produto("000004", "D", 2);
        Ficha("000001", antigo.addDays(3), "9", "1");
        Ficha("000002", antigo.addDays(40), "2", "");
        for (int d = 0; d < 28; d += 4) {
            Ficha("000001", m3.addDays(d), "5", "2");
            Ficha("000002", m2.addDays(d), "", "1.25");
            Ficha("000003", m2.addDays(d), "1", "0");
        }
        Ficha("000003 ", m2.addDays(9), "4", "");     // the same product to the engine
        Ficha("000004", m3.addDays(10), "0", "0");   // a row that moved nothing
        Ficha("000004", m2.addDays(20), "", "");
        Ficha("000002", m2.addDays(3), "0", "0", "VENDA", 55);  // a sale of nothing
        Ficha("", m3.addDays(2), "3", "");
        Ficha("777777", m2.addDays(5), "1", "");       // no product row
        Ficha("000001", hoje, "2", "1");                // the month not yet packed
        const QList<QList<QDate>> cortes{{QDate(2001, 1, 1), m2.addDays(10), m2.addDays(21)},
                                         {QDate(2001, 1, 1), m3, mes},
                                         {m3.addDays(5), m2},
                                         {QDate(2001, 1, 1), antigo.addDays(20), m3.addDays(10)},
                                         {QDate(2001, 1, 1), antigo.addDays(20)}};
        ConfereFaixas(l, cortes, hoje);
        QVERIFY(Linhas("select count(*) from ESTFIC_PACOTE where MES = ?", {PacotesEstoque::Mes(m3)}) == 1);

        auto outro = fx.OutroTerminal();
        outro->Executa("insert into ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) values (GEN_ID(ESTFIC, 1), '000003', ?, 0, 0)",
                       {m3.addDays(7)});
        outro->Executa("update ESTFIC set SAIDA = 7 where CODIGO = '000002' and DATA = ?", {m2.addDays(8)});
        ConfereFaixas(l, cortes, hoje);
        PacotesEstoque::PreparaTudo(l);
        ConfereFaixas(l, cortes, hoje);
        PacotesEstoque::Pacote p;
        QVERIFY(PacotesEstoque::Decodifica(
            Logon->Valor("select first 1 DADOS from ESTFIC_PACOTE where MES = ? order by ID desc",
                         {PacotesEstoque::Mes(m3)}).toByteArray(), &p));
        QCOMPARE(p.semMovimento.size(), size_t(2));
    }

private:
    // Every kind of range around the cut-off `c`, all products and one group,
    // through the service and through one plain grouped sum.
    static void Confere(TLogon& l, const QDate& c)
    {
        using D = std::optional<QDate>;
        const QList<std::pair<D, D>> faixas{{D(), D()},
                                            {D(), c},
                                            {D(), c.addDays(-3)},
                                            {D(), c.addDays(-38)},
                                            {D(), c.addDays(4)},
                                            {QDate(2001, 1, 1), c.addDays(-1)},
                                            {c.addDays(-5), c.addDays(3)},
                                            {c.addDays(-35), c.addDays(-33)},
                                            {c.addDays(1), D()},
                                            {c.addDays(-2), D()},
                                            {QDate(1990, 1, 1), QDate(2000, 12, 31)},
                                            {c.addDays(3), c.addDays(2)}};
        for (const auto& [de, ate] : faixas) {
            for (const std::optional<int> classe : {std::optional<int>(), std::optional<int>(1)}) {
                const QString caso = QString("%1..%2 group %3")
                                         .arg(de ? de->toString(Qt::ISODate) : "", ate ? ate->toString(Qt::ISODate) : "")
                                         .arg(classe.value_or(0));
                const auto r = EstoqueFicha::TotaisPorProduto(l, de, ate, classe);
                QString sql = "select e.CODIGO, sum(e.ENTRADA), sum(e.SAIDA) from ESTFIC e";
                QVariantList v;
                sql += " where 1 = 1";
                if (classe) {
                    sql += " and e.CODIGO in (select CODIGO from PRODUTOS where CLASSE = ?)";
                    v << *classe;
                }
                if (de) {
                    sql += " and e.DATA >= ?";
                    v << *de;
                }
                if (ate) {
                    sql += " and e.DATA <= ?";
                    v << *ate;
                }
                QSqlQuery& q = l.ExecutaSql("Pesquisa2", sql + " group by e.CODIGO", v, "open");
                int n = 0;
                while (q.next()) {
                    ++n;
                    const QString codigo = q.value(0).toString();
                    QVERIFY2(r.contains(codigo), qPrintable(caso + " " + codigo));
                    QCOMPARE(r[codigo].entradas, Decimal::FromVariant(q.value(1)));
                    QCOMPARE(r[codigo].saidas, Decimal::FromVariant(q.value(2)));
                }
                q.finish();
                QVERIFY2(r.size() == n, qPrintable(caso));
            }
        }
        ConfereFaixas(l,
                      {{QDate(2001, 1, 1), c.addDays(-5), c.addDays(1)},
                       {c.addDays(-38), c.addDays(-2), c},
                       {QDate(1990, 1, 1), QDate(2001, 1, 1)},
                       {c.addDays(3), c.addDays(3), c.addDays(9)}},
                      c.addDays(4));
    }

    // Consecutive ranges read together answer what each range read alone does,
    // in lines numbered for every code of the card, all products and one group.
    static void ConfereFaixas(TLogon& l, const QList<QList<QDate>>& cortes, const QDate& fim)
    {
        QList<QString> codigos;
        {
            QSqlQuery& q = l.ExecutaSql("Pesquisa2", "select distinct CODIGO from ESTFIC where CODIGO is not null", {},
                                        "open");
            while (q.next())
                codigos << q.value(0).toString();
        }
        const CodigosNumerados numeros(codigos);
        for (const QList<QDate>& inicios : cortes)
            for (const std::optional<int> classe : {std::optional<int>(), std::optional<int>(2)}) {
                int pedidos = 0;
                const auto faixas = EstoqueFicha::TotaisPorFaixas(
                    l,
                    [&]() -> const CodigosNumerados& {
                        ++pedidos;
                        return numeros;
                    },
                    inicios, fim, classe);
                QCOMPARE(pedidos, 1);
                QCOMPARE(faixas.size(), inicios.size());
                for (qsizetype i = 0; i < inicios.size(); ++i) {
                    // The engine's own grouping of the range, codes alike but for
                    // trailing blanks in one line.
                    const QDate ate = i + 1 < inicios.size() ? inicios[i + 1].addDays(-1) : fim;
                    std::vector<EstoqueFicha::Totais> esperado(size_t(numeros.Quantos()));
                    QString sql = "select CODIGO, sum(ENTRADA), sum(SAIDA), count(*) from ESTFIC "
                                  "where DATA between ? and ? and CODIGO is not null";
                    QVariantList v{inicios[i], ate};
                    if (classe) {
                        sql += " and CODIGO in (select CODIGO from PRODUTOS where CLASSE = ?)";
                        v << *classe;
                    }
                    QSqlQuery& q = l.ExecutaSql("Pesquisa2", sql + " group by CODIGO", v, "open");
                    while (q.next()) {
                        EstoqueFicha::Totais& e = esperado[size_t(numeros.Numero(q.value(0).toString()))];
                        e.entradas += Decimal::FromVariant(q.value(1));
                        e.saidas += Decimal::FromVariant(q.value(2));
                        e.linhas += q.value(3).toLongLong();
                    }
                    q.finish();
                    for (const QString& codigo : codigos) {
                        const size_t n = size_t(numeros.Numero(codigo));
                        const EstoqueFicha::Totais &f = faixas[i][n], &e = esperado[n];
                        const QString caso = QString("%1..%2 %3 group %4")
                                                 .arg(inicios[i].toString(Qt::ISODate), ate.toString(Qt::ISODate),
                                                      codigo)
                                                 .arg(classe.value_or(0));
                        QVERIFY2(f.linhas == e.linhas, qPrintable(caso));
                        QVERIFY2(f.entradas == e.entradas && f.saidas == e.saidas, qPrintable(caso));
                    }
                }
            }
    }
};
KESTROM_DB_TEST(TestEstoqueFicha)

#include "TestEstoqueFicha.moc"
