/*
 * Table-driven tests that push typed text through the back office's writes (withdrawals, cash
 * book, payable titles, vouchers, expenses, purchases, stock movements, invoices, dispatch fee,
 * setup, kits) and check two outcomes: either the exact refusal message with no row added, or the
 * exact value read back. valores_data and escritasComFaixa_data each build a table of field, typed
 * text, expected message and expected stored value. valores sends each row through Escreve, which
 * picks the write and the statement that reads its column back. Row counts from Escritas are taken
 * before and after a refused write, and Guardado and Lido turn stored values into the same
 * "1234,56" text the tables expect. comprovanteSemControles checks the printed withdrawal voucher
 * without touching the database.
 */
#include "Comandas.h"
#include "closing/Despacho.h"
#include "finance/CaixaLivro.h"
#include "finance/ContaFuncionario.h"
#include "finance/FormCentroCusto.h"
#include "finance/FormDesp.h"
#include "finance/FormSangria.h"
#include "finance/Pagar.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/FormSetCom.h"
#include "foundation/Kits.h"
#include "foundation/ValoresDigitados.h"
#include "stock_reports/Compras.h"
#include "stock_reports/Movimentos.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace Confiabilidade;

namespace {

// The expected stored text "ENEGRITOF" shows that only the two escape characters are removed; the
// letters between and around them stay.
const QString kEsc = QStringLiteral("\x1b" "E" "NEGRITO" "\x1b" "F");  // bold on and off of a receipt printer
// An emoji of two code points (four UTF-16 units): a cut may keep it whole or drop it whole.
const QString kPolegar = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");

// One typed value through a write of the back office: the refusal (empty when
// written) and the statement that reads back what was stored.
struct Escrita {
    // The message the write returned; empty means it accepted the value.
    QString recusa;
    // The statement that reads back the written column; valores runs it only when recusa is empty.
    QString leitura;
};

// Each branch puts the typed text into exactly one field and fixed valid values into the others,
// so only that field can cause a refusal. Exact names are tested first, then the "compra" and
// "movimento" prefixes, where the second word picks the field; any other name falls through to an
// invoice line ("nota ...").
Escrita Escreve(TLogon& l, const QString& campo, const QString& texto)
{
    if (campo == "sangria") {
        Decimal v;
        // The value is parsed first, and Grava runs only when parsing accepted it, so a parse
        // refusal never reaches the table.
        QString r = Sangria::LeValor(texto, &v);
        if (r.isEmpty())
            r = Sangria::Grava(l, {kCaixa, "1", v, 1, "X"});
        return {r, "select VALOR from SANGRIA"};
    }
    if (campo == "sangria historico")
        return {Sangria::Grava(l, {kCaixa, "1", Decimal::FromInt(5), 1, texto}), "select HISTORICO from SANGRIA"};
    // Across the four cash-book branches the record's second field is the description, the third
    // the side ("D" debit or "C" credit), the fourth the value and the fifth the expense code.
    if (campo == "livro")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", "X", "D", texto, "1"}), "select DEBITO from CAIXA"};
    if (campo == "livro credito")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", "X", "C", texto, "1"}), "select CREDITO from CAIXA"};
    if (campo == "livro codigo")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", "X", "D", "1", texto}), "select DESP from CAIXA"};
    if (campo == "livro historico")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", texto, "D", "1", "1"}), "select HISTORICO from CAIXA"};
    if (campo == "titulo") {
        // Supplier 7 is created or updated before the title that names it; "update or insert ...
        // matching" lets the statement run again on a copy that already has it.
        l.Executa("update or insert into FORNECEDOR (CODIGO, NOME) values (7, 'F') matching (CODIGO)");
        return {Pagar::Grava(l, std::nullopt, {"DUP1", "7", "F", "05/03/24", "05/04/24", "", texto, "0"}),
                "select VALOR from PAGARQ"};
    }
    if (campo == "vale" || campo == "vale historico") {
        const bool valor = campo == "vale";
        // One call serves both rows: for "vale" the text goes into the value slot with "H" as
        // description, otherwise into the description with "1" as value.
        const ResultadoVale r = GravaVale(l, {"7", "05/03/24", valor ? "H" : texto, valor ? texto : "1", "D"});
        return {r.mensagem, valor ? "select DEBITO from VALES" : "select HISTORICO from VALES"};
    }
    if (campo == "despesa historico") {
        Despesas::Despesa d{std::nullopt, kCaixa, "1", QDate(2024, 3, 5), texto, Decimal::FromInt(5), std::nullopt};
        return {Despesas::Grava(l, d), "select HISTORICO from DESPLOJA"};
    }
    if (campo == "despesa codigo")
        return {LivroCaixa::GravaCodigo(l, 7, texto, true), "select NOME from DESPESA where CODIGO = 7"};
    if (campo == "conta") {
        // Account 90 is passed by address to NovaConta; the read-back looks for that account
        // number.
        qint64 numero = 90;
        return {LivroCaixa::NovaConta(l, &numero, texto), "select NOME from CONTA where CONTA = 90"};
    }
    if (campo == "centro") {
        Cadastro::Registro r;
        r.codigo = 1;
        r.valores["NOME"] = texto;
        // The cost centre goes through the shared register save with the form's table description,
        // not through the logon.
        return {Cadastro::Salva(TFormCentroCusto::Tabela(), r), "select NOME from CENTROCUSTO"};
    }
    if (campo.startsWith("compra")) {
        // A fresh purchase order gets the item; only the field named by the second word is
        // overwritten below.
        const int pedido = Compras::Novo(l);
        Compras::ItemDigitado it{"1", "2", "3", "0", "0"};
        const QString coluna = campo.section(' ', 1);
        (coluna == "codigo" ? it.codigo : coluna == "quant" ? it.quant : coluna == "custo" ? it.custo
                                        : coluna == "icm"   ? it.icm
                                                            : it.ipi) = texto;
        return {Compras::GravaItem(l, pedido, it), QString("select %1 from COMPPED").arg(coluna)};
    }
    if (campo.startsWith("movimento")) {
        const QString coluna = campo.section(' ', 1);
        DadosMovEst d{"1", "05/03/24", "H", "1", "2", "3", "4", ""};
        (coluna == "codigo" ? d.codigo : coluna == "historico" ? d.historico : coluna == "custo" ? d.custo
                                                                                                 : d.quantidade) = texto;
        return {ConfirmaMovEst(l, d, QDate(2024, 3, 5)),
                coluna == "custo" ? "select CUSTO from PRODUTOS where CODIGO = '000001'"
                                  : QString("select %1 from ESTFIC").arg(coluna == "historico" ? "HISTORICO" : "ENTRADA")};
    }
    // An invoice line as typed, then the invoice booked.
    const QString coluna = campo.section(' ', 1);
    LinhaNF linha;
    // The line is validated as typed; only if it passes is invoice 12 booked, so a refused line
    // writes nothing.
    QString r = LinhaDigitada(coluna == "codigo" ? texto : "000001", "PRODUTO 1", coluna == "quant" ? texto : "2",
                              coluna == "custo" ? texto : "3", "4", &linha);
    DadosNF d{"12", "05/03/24", coluna == "obs" ? texto : "", {linha}, std::nullopt};
    if (r.isEmpty())
        r = ProcessaNF(l, d, QDate(2024, 3, 5));
    // The observation is read from the stock card's description (expected as "NF:12 OBS:..."), the
    // cost from VALOR, and the code and quantity from ENTRADA.
    const QString lida = coluna == "obs" ? "HISTORICO" : coluna == "custo" ? "VALOR" : "ENTRADA";
    return {r, QString("select %1 from ESTFIC where NFISCAL = 12").arg(lida)};
}

// A stored number to the cent ("1234,56"; NUMERIC columns come as text), or the text.
QString Guardado(const QVariant& v)
{
    // Text that does not parse as a SQL decimal is returned as stored; anything numeric, including
    // a text value such as "12", is rounded to two places and formatted, so code 12 reads "12,00".
    if (v.typeId() == QMetaType::QString && !Decimal::ParseSql(v.toString()))
        return v.toString();
    return Decimal::FromVariant(v).Rounded(2).Format(2);
}

// What a column holds, empty when no row stored it.
QString Lido(const QVariant& v) { return v.isNull() ? QString() : Guardado(v); }

// The rows of every table the writes fill, counted in one statement.
int Escritas(TLogon& l)
{
    QStringList contagens;
    // One count per table a write can fill, summed in one select against the single-row
    // RDB$DATABASE so one value comes back.
    for (const char* t : {"SANGRIA", "CAIXA", "PAGARQ", "VALES", "COMPPED", "ESTFIC", "DESPLOJA", "DESPESA", "CONTA",
                          "CENTROCUSTO"})
        contagens << QStringLiteral("(select count(*) from %1)").arg(QLatin1String(t));
    // Comparing this sum before and after a refused write shows no row was added to any of these
    // tables.
    return l.Valor(QStringLiteral("select %1 from RDB$DATABASE").arg(contagens.join(QStringLiteral(" + ")))).toInt();
}

}  // namespace

// Both data-driven tests take each row's fixture from base_; valores seeds its copy through Semeia
// with 0 and escritasComFaixa with 1.
class TestValoresDigitados : public QObject {
    Q_OBJECT
    // The rows of a table share one seeded copy; each row's writes are undone.
    DbCompartilhado base_;

private slots:
    void valores_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // the refusal; empty: written
        QTest::addColumn<QString>("gravado");   // what the column holds afterwards
        // The expected messages keep the two leading and trailing spaces the writes return; %1 is
        // filled with the field's label.
        const QString numero = QStringLiteral("  O campo \"%1\" precisa ser um número: abc  ");
        const QString negativo = QStringLiteral("  O campo \"%1\" não aceita valor negativo  ");
        const QString maximoFloat = QStringLiteral("  O campo \"Valor\" aceita no máximo 131.072,00  ");
        const QString aliquota = QStringLiteral("  O campo \"%1\" aceita uma alíquota inteira de 0 a 100  ");
        const QString codigoLongo = QStringLiteral("  O campo \"Produto\" aceita no máximo 14 caracteres  ");

        // Money and quantities: thousands read, words refused, no negatives, and
        // FLOAT columns only as far as they keep the cents.
        struct {
            const char* campo;
            const char* legenda;
            // Marks a FLOAT column, whose rows also test the 131.072,00 limit; the others skip
            // those three rows.
            bool flutuante;
        } numericos[] = {
            {"sangria", "Valor", true},         {"livro", "Valor", true},         {"livro credito", "Valor", true},
            {"titulo", "Valor", false},         {"vale", "Valor", false},         {"compra custo", "Custo", false},
            {"compra quant", "Quantidade", false}, {"movimento quant", "Quantidade", false},
            {"movimento custo", "Custo", false}, {"nota quant", "Quantidade", false}, {"nota custo", "Custo", false},
        };
        for (const auto& c : numericos) {
            // "1.234,56" is read with its thousands point and stored as 1234,56.
            QTest::addRow("%s thousands", c.campo) << c.campo << "1.234,56" << "" << "1234,56";
            QTest::addRow("%s word", c.campo) << c.campo << "abc" << numero.arg(c.legenda) << "";
            QTest::addRow("%s negative", c.campo) << c.campo << "-5" << negativo.arg(c.legenda) << "";
            if (c.flutuante) {
                QTest::addRow("%s float edge", c.campo) << c.campo << "131072,00" << "" << "131072,00";
                QTest::addRow("%s above float", c.campo) << c.campo << "131072,01" << maximoFloat << "";
                QTest::addRow("%s huge", c.campo) << c.campo << "99999999999" << maximoFloat << "";
            }
        }
        // A point not followed by exactly three digits is not thousands, and the refusal echoes
        // the text as typed.
        QTest::newRow("titulo misplaced thousands") << "titulo" << "1.23,45"
                                                    << "  O campo \"Valor\" precisa ser um número: 1.23,45  " << "";
        QTest::newRow("titulo blank") << "titulo" << " " << "  O campo \"Valor\" precisa ser um número  " << "";
        // The title's column is not FLOAT, so eleven digits are stored; thirteen exceed the
        // NUMERIC limit in the next row.
        QTest::newRow("titulo huge") << "titulo" << "99999999999" << "" << "99999999999,00";
        QTest::newRow("titulo beyond numeric") << "titulo" << "9999999999999"
                                               << "  O campo \"Valor\" aceita no máximo 999.999.999.999,99  " << "";

        // Money is counted in cents: a point before three digits is thousands, a
        // fraction of a cent is refused, never cut.
        const QString centavos = QStringLiteral("  O campo \"%1\" aceita no máximo 2 casas decimais  ");
        for (const char* c : {"sangria", "livro", "titulo"}) {
            // "1.234" is thousands (1234,00), while "1,234" has three decimals and is refused
            // rather than rounded.
            QTest::addRow("%s point thousands", c) << c << "1.234" << "" << "1234,00";
            QTest::addRow("%s comma thousandths", c) << c << "1,234" << centavos.arg("Valor") << "";
            QTest::addRow("%s fraction of a cent", c) << c << "0,001" << centavos.arg("Valor") << "";
        }
        // The cash book's expense code: a whole number an INTEGER holds, none when empty.
        const QString codigo = QStringLiteral("  O campo \"Cod Desp/Cred\" ");
        QTest::newRow("livro codigo") << "livro codigo" << "12" << "" << "12,00";
        // A blank code is stored as 0.
        QTest::newRow("livro codigo empty") << "livro codigo" << " " << "" << "0,00";
        QTest::newRow("livro codigo word") << "livro codigo" << "abc" << codigo + "precisa ser um número: abc  " << "";
        QTest::newRow("livro codigo fraction") << "livro codigo" << "1,5" << codigo + "aceita somente números inteiros  "
                                               << "";
        QTest::newRow("livro codigo negative") << "livro codigo" << "-3" << codigo + "não aceita valor negativo  " << "";
        // 99999999999 exceeds the INTEGER limit the message names.
        QTest::newRow("livro codigo huge") << "livro codigo" << "99999999999"
                                           << codigo + "aceita no máximo 2.147.483.647  " << "";

        // Rates in percent: whole numbers from 0 to 100, never cut or wrapped.
        for (const char* c : {"compra ipi", "compra icm"}) {
            // The label in the message differs from the field name in the row.
            const QString legenda = QString(c) == "compra ipi" ? "Aliq IPI" : "Aliq ICMS";
            QTest::addRow("%s whole", c) << c << "17" << "" << "17,00";
            QTest::addRow("%s decimals", c) << c << "17,5" << aliquota.arg(legenda) << "";
            QTest::addRow("%s above 100", c) << c << "101" << aliquota.arg(legenda) << "";
            QTest::addRow("%s huge", c) << c << "99999999999" << aliquota.arg(legenda) << "";
            QTest::addRow("%s negative", c) << c << "-1" << aliquota.arg(legenda) << "";
        }

        // A product code longer than its column: the usual message, not the database's.
        for (const char* c : {"compra codigo", "movimento codigo", "nota codigo"})
            QTest::addRow("%s too long", c) << c << "123456789012345" << codigoLongo << "";

        // Control codes never stored; a cut never splits a character.
        QTest::newRow("sangria ESC") << "sangria historico" << kEsc << "" << "ENEGRITOF";
        // NUL is dropped and the line break becomes a space: "A", NUL, "B\nC" is stored as "AB C".
        QTest::newRow("sangria NUL and break") << "sangria historico" << QString("A") + QChar(0) + "B\nC" << "" << "AB C";
        // The two rows bracket the description's limit: after 23 A's the emoji fits whole and the
        // B is cut, after 24 the emoji is dropped whole.
        QTest::newRow("sangria emoji kept at cut") << "sangria historico" << QString(23, 'A') + kPolegar + "B" << ""
                                                   << QString(23, 'A') + kPolegar;
        QTest::newRow("sangria emoji dropped at cut") << "sangria historico" << QString(24, 'A') + kPolegar << ""
                                                      << QString(24, 'A');
        // Carriage return and line feed each become a space, hence two spaces.
        QTest::newRow("livro line break") << "livro historico" << "LINHA1\r\nLINHA2" << "" << "LINHA1  LINHA2";
        // Only the escape character goes; the "@" after it is kept.
        QTest::newRow("vale ESC") << "vale historico" << "\x1b@VALE" << "" << "@VALE";
        QTest::newRow("vale emoji at cut") << "vale historico" << QString(38, 'V') + kPolegar << "" << QString(38, 'V');
        QTest::newRow("movimento ESC") << "movimento historico" << kEsc << "" << "ENEGRITOF";
        QTest::newRow("nota obs ESC") << "nota obs" << kEsc << "" << "NF:12 OBS:ENEGRITOF";
        // Descriptions of the registers: expenses, their codes, cash-book accounts
        // and cost centres (the last one through the shared register save).
        for (const char* c : {"despesa historico", "despesa codigo", "conta", "centro"}) {
            QTest::addRow("%s ESC", c) << c << kEsc << "" << "ENEGRITOF";
            QTest::addRow("%s NUL and tab", c) << c << QString("A") + QChar(0) + "B\tC" << "" << "AB C";
        }
    }

    // What a field cannot hold as typed is refused with a message naming it and
    // nothing is written; what it can is stored exactly.
    void valores()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        // Each row works on its own copy of the shared seeded base, and its writes are undone
        // afterwards.
        DB_FIXTURE_COMPARTILHADO(fx, caso, base_, QString(), [](TLogon& l) { Semeia(l, 0); });
        const int antes = Escritas(fx.logon());
        const Escrita e = Escreve(fx.logon(), campo, texto);
        QCOMPARE(e.recusa, mensagem);
        // On refusal the row counts must be unchanged; nothing is read back.
        if (!mensagem.isEmpty()) {
            QCOMPARE(Escritas(fx.logon()), antes);
            return;
        }
        // The read-back value passes through Guardado so numbers compare as "1234,56" text.
        QCOMPARE(Guardado(fx.logon().Valor(e.leitura)), gravado);
    }

    // The dispatch fee, the set-up's service fee and couvert and a kit's component
    // are refused out of range by their writes, whatever calls them; what fits is
    // stored exactly.
    void escritasComFaixa_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // empty: written
        QTest::addColumn<QString>("gravado");   // read back; empty when refused
        const QString taxa = QStringLiteral("  O campo \"Despesas Entregador\" ");
        QTest::newRow("despacho 5,50") << "despacho" << "5,50" << "" << "5,50";
        QTest::newRow("despacho float edge") << "despacho" << "131072" << "" << "131072,00";
        QTest::newRow("despacho above float") << "despacho" << "131072,01" << taxa + "aceita no máximo 131.072,00  "
                                              << "";
        QTest::newRow("despacho huge") << "despacho" << "999999999999" << taxa + "aceita no máximo 131.072,00  " << "";
        QTest::newRow("despacho negative") << "despacho" << "-1" << taxa + "não aceita valor negativo  " << "";
        QTest::newRow("despacho fraction of a cent") << "despacho" << "0,001"
                                                     << taxa + "aceita no máximo 2 casas decimais  " << "";
        const QString servico = QStringLiteral("  O campo \"Taxa de serviço\" ");
        // Setup values are read back as the raw text of their line, unformatted, so "10" and
        // "1.234" stay as typed.
        QTest::newRow("servico 10") << "servico" << "10" << "" << "10";
        QTest::newRow("servico 100") << "servico" << "100" << "" << "100";
        QTest::newRow("servico above 100") << "servico" << "100,01" << servico + "aceita no máximo 100,00  " << "";
        QTest::newRow("servico huge") << "servico" << "99999999999" << servico + "aceita no máximo 100,00  " << "";
        QTest::newRow("servico negative") << "servico" << "-5" << servico + "não aceita valor negativo  " << "";
        QTest::newRow("servico word") << "servico" << "dez" << servico + "precisa ser um número: dez  " << "";
        const QString couvert = QStringLiteral("  O campo \"Couver Artistico por pessoa\" ");
        QTest::newRow("couvert thousands") << "couvert" << "1.234" << "" << "1.234";
        QTest::newRow("couvert thousandths") << "couvert" << "1,234" << couvert + "aceita no máximo 2 casas decimais  "
                                             << "";
        QTest::newRow("couvert beyond numeric") << "couvert" << "9999999999999"
                                                << couvert + "aceita no máximo 999.999.999.999,99  " << "";
        const QString quantidade = QStringLiteral("  O campo \"Quantidade\" ");
        QTest::newRow("componente 1,5") << "componente" << "1,5" << "" << "1,50";
        // KITPROD keeps more than two decimals, but Lido rounds to cents: 0,125 reads back 0,13.
        QTest::newRow("componente thousandths") << "componente" << "0,125" << "" << "0,13";
        QTest::newRow("componente zero") << "componente" << "0" << quantidade + "precisa ser maior que zero  " << "";
        QTest::newRow("componente negative") << "componente" << "-1" << quantidade + "não aceita valor negativo  " << "";
        QTest::newRow("componente huge") << "componente" << "10000" << quantidade + "aceita no máximo 9.999,999  "
                                         << "";
    }
    void escritasComFaixa()
    {
        QFETCH(QString, escrita);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        DB_FIXTURE_COMPARTILHADO(fx, caso, base_, QString(), [](TLogon& l) { Semeia(l, 1); });
        TLogon& l = fx.logon();
        QString recusa;
        QString lido;
        if (escrita == "despacho") {
            Despacho d;
            d.mesa = Nome(1);
            d.data = QDate(2024, 3, 5);
            // Every despacho and componente row parses, so value() is taken before the write,
            // whose refusals come from its range checks.
            d.taxa = Decimal::Parse(texto).value();
            d.totalItens = Decimal::FromInt(40);
            recusa = GravaDespacho(d, l);
            // The fee is read only when a DELIVERE row exists; a refused dispatch reads null,
            // which Lido turns into empty.
            lido = Lido(l.Valor("select delytaxa from CABMESA where exists (select 1 from DELIVERE)"));
        } else if (escrita == "servico" || escrita == "couvert") {
            // The setup holds 23 lines, all empty except the fee and couvert, each of which is
            // either the typed text or a valid default.
            QStringList linhas(23);
            linhas[SetupIni::PercentualServico] = escrita == "servico" ? texto : "10";
            linhas[SetupIni::CouvertPorPessoa] = escrita == "couvert" ? texto : "5,00";
            // A failed save must come with a message; the message is then compared with the
            // expected one.
            if (!GravaSetup(linhas, &recusa))
                QVERIFY(!recusa.isEmpty());
            const int linha = escrita == "servico" ? SetupIni::PercentualServico : SetupIni::CouvertPorPessoa;
            // With no setup stored, the read-back is empty; value() also gives empty when the line
            // is missing.
            lido = ExisteConfig(Config::Setup) ? LeConfigLinhas(Config::Setup).value(linha) : QString();
        } else {
            // The kit product K01 is inserted here, marked as a composition, to receive component
            // 000001.
            l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K01', 'KIT', 30, 'S')");
            const Kits::Inclusao r = Kits::IncluiComponente(l, "K01", "000001", Decimal::Parse(texto).value());
            // When the component is not included, the message compared is the one
            // ConfereQuantidade gives for the same quantity.
            if (r != Kits::Inclusao::Incluido)
                recusa = Kits::ConfereQuantidade(Decimal::Parse(texto).value());
            lido = Lido(l.Valor("select QUANT from KITPROD"));
        }
        QCOMPARE(recusa, mensagem);
        QCOMPARE(lido, gravado);
    }

    // The withdrawal voucher prints the description whole but without the
    // control codes typed into it.
    void comprovanteSemControles()
    {
        // Built without a database: a description of the escape sequence plus 30 X's, and an empty
        // timestamp.
        const QStringList linhas =
            Sangria::Comprovante({kCaixa, "1", Decimal::FromInt(5), 1, kEsc + QString(30, 'X')}, QDateTime());
        // The description is printed whole, with only the escape characters removed.
        QVERIFY(linhas.contains(" Historico.:ENEGRITOF" + QString(30, 'X')));
        // Every line after the first is checked for characters below 0x20.
        for (const QString& l : linhas.mid(1))
            for (const QChar c : l)
                QVERIFY2(c.unicode() >= 0x20, qPrintable(l));
    }
};

KESTROM_DB_TEST(TestValoresDigitados)
#include "TestValoresDigitados.moc"
