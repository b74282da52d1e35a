// Typed numbers and dates read one way: a leading zero does not change what the
// point means, and a date is whole or refused naming its field, a one-digit year
// ("16/12/2" once stored 16/12/2002) and a four-digit one typed into "dd/mm/aa".
#include "LoginSupport.h"
#include "foundation/Cadastro.h"
#include "foundation/CashPeriod.h"
#include "foundation/ProductCode.h"
#include "foundation/FormAbrFec.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A window with a captioned date field between two others.
struct JanelaData {
    QDialog d;
    QLineEdit* antes = new QLineEdit(&d);
    QLineEdit* data = new QLineEdit(&d);
    QLineEdit* depois = new QLineEdit(&d);
    JanelaData()
    {
        Cadastro::CampoMascara(data, QStringLiteral("99/99/99;_"));
        auto* g = new QGridLayout(&d);
        g->addWidget(antes, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Data de entrega:"), &d), 1, 0);
        g->addWidget(data, 1, 1);
        g->addWidget(depois, 2, 1);
        d.show();
        QApplication::setActiveWindow(&d);
    }
};

}  // namespace

class TestDatasNumeros : public QObject {
    Q_OBJECT
private slots:
    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lido");  // in SQL form; empty: no number
        QTest::newRow("thousands") << "1.500" << "1500.000";
        QTest::newRow("thousands, a leading zero") << "01.500" << "1500.000";
        QTest::newRow("thousands, two leading zeros") << "001.500" << "1500.000";
        QTest::newRow("thousands and decimals, a leading zero") << "01.500,5" << "1500.500";
        QTest::newRow("four leading digits") << "0001.500,50" << "1500.500";
        QTest::newRow("negative, a leading zero") << "-01.500" << "-1500.000";
        QTest::newRow("zero point five") << "0.500" << "0.500";
        QTest::newRow("zeros point five") << "00.500" << "0.500";
        QTest::newRow("decimal point") << "01.5" << "1.500";
        QTest::newRow("decimal comma") << "01,5" << "1.500";
        QTest::newRow("leading zeros only") << "007" << "7.000";
        QTest::newRow("a misplaced thousands point") << "01.23,4" << "";
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(QString, lido);
        Decimal v;
        const QString r = ValoresDigitados::LeNumero("Valor", texto, &v, ValoresDigitados::kComSinal);
        QCOMPARE(r.isEmpty() ? v.ToSql() : QString(), lido);
    }

    // A point in a figure kept to the thousandth (a quantity, a stock unit cost) is
    // its decimal comma; money of cents keeps reading "1.500" as thousands. Read by
    // the field's rule as typed key by key into a marked field and left by Tab, and
    // by the reader the writes call.
    void pontoNosMilesimos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lido");  // in SQL form; otherwise the refusal
        const QString casas = QStringLiteral("  O campo \"Quantidade\" aceita no máximo 3 casas decimais  ");
        QTest::newRow("quantity 1.500") << "quantidade" << "1.500" << "1.500";
        QTest::newRow("quantity 0.350") << "quantidade" << "0.350" << "0.350";
        QTest::newRow("quantity 1.234") << "quantidade" << "1.234" << "1.234";
        QTest::newRow("quantity 1.5") << "quantidade" << "1.5" << "1.500";
        QTest::newRow("quantity, a leading zero") << "quantidade" << "01.500" << "1.500";
        QTest::newRow("quantity, thousands beside a comma") << "quantidade" << "1.500,250" << "1500.250";
        QTest::newRow("quantity, a comma") << "quantidade" << "1,5" << "1.500";
        QTest::newRow("quantity, four decimals") << "quantidade" << "1.5000" << casas;
        QTest::newRow("quantity, a misplaced point")
            << "quantidade" << "1.50,2" << "  O campo \"Quantidade\" precisa ser um número: 1.50,2  ";
        QTest::newRow("balance -0.350") << "saldo" << "-0.350" << "-0.350";
        QTest::newRow("unit cost 4.125") << "custo" << "4.125" << "4.125";
        QTest::newRow("unit cost 1.500,250") << "custo" << "1.500,250" << "1500.250";
        QTest::newRow("money 1.500") << "dinheiro" << "1.500" << "1500.000";
        QTest::newRow("money 1.50") << "dinheiro" << "1.50" << "1.500";
        QTest::newRow("money 1.500,25") << "dinheiro" << "1.500,25" << "1500.250";
    }
    void pontoNosMilesimos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, lido);
        const QMap<QString, std::pair<QString, ValoresDigitados::Faixa>> faixas{
            {"quantidade", {"Quantidade", ValoresDigitados::kQuantidade}},
            {"saldo", {"Quantidade", ValoresDigitados::kSaldo}},
            {"custo", {"Custo", ValoresDigitados::kPrecoUnitario}},
            {"dinheiro", {"Valor", ValoresDigitados::kDinheiro}},
        };
        const auto [legenda, faixa] = faixas.value(tipo);
        Decimal v;
        const QString r = ValoresDigitados::LeNumero(legenda, texto, &v, faixa);
        QCOMPARE(r.isEmpty() ? v.ToSql() : r, lido);
        // The till's quantity (comanda, counter, delivery) reads it alike.
        if (tipo == "quantidade" && r.isEmpty()) {
            QString erro;
            QCOMPARE(QuantidadeCampo(texto, &erro).value_or(Decimal()).ToSql(), lido);
        }

        JanelaData j;
        QVERIFY(QTest::qWaitForWindowActive(&j.d));
        Cadastro::CampoNumero(j.antes, legenda, Cadastro::TipoNumero::Quantidade, faixa);
        j.antes->setFocus();
        Dialogs::Script s;
        QTest::keyClicks(j.antes, texto);
        QCOMPARE(j.antes->text(), texto);
        QTest::keyClick(j.antes, Qt::Key_Tab);
        const bool aceito = lido.front().isDigit() || lido.front() == u'-';
        QCOMPARE(s.Notices(), aceito ? QStringList() : QStringList{lido});
        QCOMPARE(QApplication::focusWidget(), aceito ? static_cast<QWidget*>(j.data) : j.antes);
        if (aceito)
            QCOMPARE(Cadastro::LeCampo(j.antes, std::nullopt).value_or(Decimal::FromInt(-999)).ToSql(), lido);
    }

    void datas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("lida");  // null: no date
        QTest::newRow("two-digit year") << "16/12/26" << QDate(2026, 12, 16);
        QTest::newRow("four-digit year") << "16/12/2026" << QDate(2026, 12, 16);
        QTest::newRow("one-digit day and month") << "6/2/26" << QDate(2026, 2, 6);
        QTest::newRow("one-digit year") << "16/12/2" << QDate();
        QTest::newRow("three-digit year") << "16/12/202" << QDate();
        QTest::newRow("no year") << "16/12/" << QDate();
    }
    void datas()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, lida);
        QCOMPARE(PtBr::ParseDate(texto).value_or(QDate()), lida);
    }

    // Keys typed into a date field, then the field left by Tab or Enter.
    void digitadas_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("tela");    // the field as typed
        QTest::addColumn<QString>("aviso");   // the notices shown, joined by " | "
        const QString meia = QStringLiteral("  O campo \"Data de entrega\" precisa ser uma data (dd/mm/aa): %1  ");
        QTest::newRow("whole") << "161226" << "16/12/26" << "";
        QTest::newRow("with its slashes") << "16/12/26" << "16/12/26" << "";
        QTest::newRow("nothing typed") << "" << "__/__/__" << "";
        QTest::newRow("one-digit year") << "16122" << "16/12/2_" << meia.arg("16/12/2_");
        QTest::newRow("one-digit year, slashes") << "16/12/2" << "16/12/2_" << meia.arg("16/12/2_");
        QTest::newRow("no year") << "1612" << "16/12/__" << meia.arg("16/12/__");
        QTest::newRow("no month") << "16" << "16/__/__" << meia.arg("16/__/__");
        QTest::newRow("four-digit year") << "16/12/2026" << "16/12/26" << "";
        QTest::newRow("four-digit year, no slashes") << "16122026" << "16/12/26" << "";
        QTest::newRow("four-digit year of the last century") << "16121975" << "16/12/75" << "";
        QTest::newRow("three digits of a four-digit year") << "1612202" << "16/12/2_" << meia.arg("16/12/2_");
        QTest::newRow("a year two digits cannot hold")
            << "16121945" << "16/12/__"
            << "  O campo \"Data de entrega\" aceita anos de 1950 a 2049   | " + meia.arg("16/12/__");
        QTest::newRow("a date the calendar has not, for the window") << "310221" << "31/02/21" << "";
    }
    void digitadas()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, tela);
        QFETCH(QString, aviso);
        for (const Qt::Key sai : {Qt::Key_Tab, Qt::Key_Return}) {
            JanelaData j;
            QVERIFY(QTest::qWaitForWindowActive(&j.d));
            j.antes->setFocus();
            QTest::keyClick(j.antes, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), j.data);
            Dialogs::Script s;
            QTest::keyClicks(j.data, teclas);
            QCOMPARE(j.data->displayText(), tela);
            QTest::keyClick(j.data, sai);
            QCOMPARE(s.Notices().join(" | "), aviso);
            // Refused, the focus stays in the date; taken, Tab moves on.
            if (!aviso.isEmpty())
                QCOMPARE(QApplication::focusWidget(), j.data);
            else if (sai == Qt::Key_Tab)
                QCOMPARE(QApplication::focusWidget(), j.depois);
        }
    }

    // The cash period opened by the keyboard, today's date typed over: Tab or Enter
    // from the date and from the amount reach "&Confirme", and Enter there opens the
    // period with the date typed, a four-digit year included (typed as "26/  /" it
    // once sent the focus back to "Data"); a one-digit year opens nothing.
    void caixaPeloTeclado_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("tecla");   // leaves the date and the amount
        QTest::addColumn<QDate>("data");  // CONTDATA.DATA; null: nothing opened
        QTest::newRow("four-digit year, Tab") << "26/04/2026" << int(Qt::Key_Tab) << QDate(2026, 4, 26);
        QTest::newRow("four-digit year, Enter") << "26/04/2026" << int(Qt::Key_Return) << QDate(2026, 4, 26);
        QTest::newRow("two-digit year, Enter") << "260426" << int(Qt::Key_Return) << QDate(2026, 4, 26);
        QTest::newRow("one-digit year, Tab") << "16/12/2" << int(Qt::Key_Tab) << QDate();
        QTest::newRow("one-digit year, Enter") << "16/12/2" << int(Qt::Key_Return) << QDate();
    }
    void caixaPeloTeclado()
    {
        QFETCH(QString, teclas);
        QFETCH(int, tecla);
        QFETCH(QDate, data);
        DB_FIXTURE(fx);
        Entra("MARIA", 16, "N");
        Logon->Executa("update CONTCAIXA set CAIXA = 0, NUMEDADOR = 0");
        Dialogs::Script s;
        TFormAbrFec f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), f.BitBtn2);
        QTest::keyClick(f.BitBtn2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
        QTest::keyClicks(f.MaskEdit1, teclas);
        QTest::keyClick(f.MaskEdit1, Qt::Key(tecla));
        if (data.isNull()) {
            QCOMPARE(s.Notices(), QStringList{"  O campo \"Data\" precisa ser uma data (dd/mm/aa): 16/12/2  "});
            QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
            QCOMPARE(Logon->Valor("select count(*) from CONTDATA").toInt(), 0);
            return;
        }
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QTest::keyClicks(f.Edit3, "100");
        QTest::keyClick(f.Edit3, Qt::Key(tecla));
        QCOMPARE(QApplication::focusWidget(), f.BitBtn4);
        QVERIFY(s.Texts().isEmpty());
        QTest::keyClick(f.BitBtn4, Qt::Key_Return);
        QCOMPARE(s.Notices(), QStringList{CashPeriod::kAberto});
        QCOMPARE(Logon->Valor("select DATA from CONTDATA").toDate(), data);
        QCOMPARE(Decimal::FromVariant(Logon->Valor("select ABERTURA from CONTDATA")), Decimal::FromInt(100));
    }
};
KESTROM_DB_TEST(TestDatasNumeros)

#include "TestDatasNumeros.moc"
