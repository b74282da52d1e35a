#include "Comandas.h"
#include "finance/CaixaLivro.h"
#include "finance/ContaFuncionario.h"
#include "finance/FormCentroCusto.h"
#include "finance/FormDesp.h"
#include "finance/FormSangria.h"
#include "finance/Pagar.h"
#include "foundation/Cadastro.h"
#include "foundation/ValoresDigitados.h"
#include "stock_reports/Compras.h"
#include "stock_reports/Movimentos.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace Confiabilidade;

namespace {

const QString kEsc = QStringLiteral("\x1b" "E" "NEGRITO" "\x1b" "F");  // bold on and off of a receipt printer
// An emoji of two code points (four UTF-16 units): a cut may keep it whole or drop it whole.
const QString kPolegar = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");

// One typed value through a write of the back office: the refusal (empty when
// written) and the statement that reads back what was stored.
struct Escrita {
    QString recusa;
    QString leitura;
};

Escrita Escreve(TLogon& l, const QString& campo, const QString& texto)
{
    if (campo == "sangria") {
        Decimal v;
        QString r = Sangria::LeValor(texto, &v);
        if (r.isEmpty())
            r = Sangria::Grava(l, {kCaixa, "1", v, 1, "X"});
        return {r, "select VALOR from SANGRIA"};
    }
    if (campo == "sangria historico")
        return {Sangria::Grava(l, {kCaixa, "1", Decimal::FromInt(5), 1, texto}), "select HISTORICO from SANGRIA"};
    if (campo == "livro")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", "X", "D", texto, "1"}), "select DEBITO from CAIXA"};
    if (campo == "livro credito")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", "X", "C", texto, "1"}), "select CREDITO from CAIXA"};
    if (campo == "livro historico")
        return {LivroCaixa::Insere(l, 1, {"05/03/24", texto, "D", "1", "1"}), "select HISTORICO from CAIXA"};
    if (campo == "titulo") {
        l.Executa("update or insert into FORNECEDOR (CODIGO, NOME) values (7, 'F') matching (CODIGO)");
        return {Pagar::Grava(l, std::nullopt, {"DUP1", "7", "F", "05/03/24", "05/04/24", "", texto, "0"}),
                "select VALOR from PAGARQ"};
    }
    if (campo == "vale" || campo == "vale historico") {
        const bool valor = campo == "vale";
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
        qint64 numero = 90;
        return {LivroCaixa::NovaConta(l, &numero, texto), "select NOME from CONTA where CONTA = 90"};
    }
    if (campo == "centro") {
        Cadastro::Registro r;
        r.codigo = 1;
        r.valores["NOME"] = texto;
        return {Cadastro::Salva(TFormCentroCusto::Tabela(), r), "select NOME from CENTROCUSTO"};
    }
    if (campo.startsWith("compra")) {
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
    QString r = LinhaDigitada(coluna == "codigo" ? texto : "000001", "PRODUTO 1", coluna == "quant" ? texto : "2",
                              coluna == "custo" ? texto : "3", "4", &linha);
    DadosNF d{"12", "05/03/24", coluna == "obs" ? texto : "", {linha}, std::nullopt};
    if (r.isEmpty())
        r = ProcessaNF(l, d, QDate(2024, 3, 5));
    const QString lida = coluna == "obs" ? "HISTORICO" : coluna == "custo" ? "VALOR" : "ENTRADA";
    return {r, QString("select %1 from ESTFIC where NFISCAL = 12").arg(lida)};
}

// A stored number to the cent ("1234,56"; NUMERIC columns come as text), or the text.
QString Guardado(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && !Decimal::ParseSql(v.toString()))
        return v.toString();
    return Decimal::FromVariant(v).Rounded(2).Format(2);
}

int Escritas(TLogon& l)
{
    int n = 0;
    for (const char* t : {"SANGRIA", "CAIXA", "PAGARQ", "VALES", "COMPPED", "ESTFIC", "DESPLOJA", "DESPESA", "CONTA",
                          "CENTROCUSTO"})
        n += l.Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt();
    return n;
}

}  // namespace

class TestValoresDigitados : public QObject {
    Q_OBJECT

private slots:
    void valores_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // the refusal; empty: written
        QTest::addColumn<QString>("gravado");   // what the column holds afterwards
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
            bool flutuante;
        } numericos[] = {
            {"sangria", "Valor", true},         {"livro", "Valor", true},         {"livro credito", "Valor", true},
            {"titulo", "Valor", false},         {"vale", "Valor", false},         {"compra custo", "Custo", false},
            {"compra quant", "Quantidade", false}, {"movimento quant", "Quantidade", false},
            {"movimento custo", "Custo", false}, {"nota quant", "Quantidade", false}, {"nota custo", "Custo", false},
        };
        for (const auto& c : numericos) {
            QTest::addRow("%s thousands", c.campo) << c.campo << "1.234,56" << "" << "1234,56";
            QTest::addRow("%s word", c.campo) << c.campo << "abc" << numero.arg(c.legenda) << "";
            QTest::addRow("%s negative", c.campo) << c.campo << "-5" << negativo.arg(c.legenda) << "";
            if (c.flutuante) {
                QTest::addRow("%s float edge", c.campo) << c.campo << "131072,00" << "" << "131072,00";
                QTest::addRow("%s above float", c.campo) << c.campo << "131072,01" << maximoFloat << "";
                QTest::addRow("%s huge", c.campo) << c.campo << "99999999999" << maximoFloat << "";
            }
        }
        QTest::newRow("titulo misplaced thousands") << "titulo" << "1.23,45"
                                                    << "  O campo \"Valor\" precisa ser um número: 1.23,45  " << "";
        QTest::newRow("titulo blank") << "titulo" << " " << "  O campo \"Valor\" precisa ser um número  " << "";
        QTest::newRow("titulo huge") << "titulo" << "99999999999" << "" << "99999999999,00";
        QTest::newRow("titulo beyond numeric") << "titulo" << "9999999999999"
                                               << "  O campo \"Valor\" aceita no máximo 999.999.999.999,99  " << "";

        // Rates in percent: whole numbers from 0 to 100, never cut or wrapped.
        for (const char* c : {"compra ipi", "compra icm"}) {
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
        QTest::newRow("sangria NUL and break") << "sangria historico" << QString("A") + QChar(0) + "B\nC" << "" << "AB C";
        QTest::newRow("sangria emoji kept at cut") << "sangria historico" << QString(23, 'A') + kPolegar + "B" << ""
                                                   << QString(23, 'A') + kPolegar;
        QTest::newRow("sangria emoji dropped at cut") << "sangria historico" << QString(24, 'A') + kPolegar << ""
                                                      << QString(24, 'A');
        QTest::newRow("livro line break") << "livro historico" << "LINHA1\r\nLINHA2" << "" << "LINHA1  LINHA2";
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
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 0);
        const int antes = Escritas(fx.logon());
        const Escrita e = Escreve(fx.logon(), campo, texto);
        QCOMPARE(e.recusa, mensagem);
        if (!mensagem.isEmpty()) {
            QCOMPARE(Escritas(fx.logon()), antes);
            return;
        }
        QCOMPARE(Guardado(fx.logon().Valor(e.leitura)), gravado);
    }

    // The withdrawal voucher prints the description whole but without the
    // control codes typed into it.
    void comprovanteSemControles()
    {
        const QStringList linhas =
            Sangria::Comprovante({kCaixa, "1", Decimal::FromInt(5), 1, kEsc + QString(30, 'X')}, QDateTime());
        QVERIFY(linhas.contains(" Historico.:ENEGRITOF" + QString(30, 'X')));
        for (const QString& l : linhas.mid(1))
            for (const QChar c : l)
                QVERIFY2(c.unicode() >= 0x20, qPrintable(l));
    }
};

KESTROM_DB_TEST(TestValoresDigitados)
#include "TestValoresDigitados.moc"
