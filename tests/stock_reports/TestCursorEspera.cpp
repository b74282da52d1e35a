// The report windows read the year under the wait cursor: every statement on the
// stock card runs while the cursor shows the wait, and the cursor is back to
// normal when the report is shown. Walked with real keys where the window's
// Enter order reaches its print button.
#include "EstoqueTeste.h"
#include "finance/FormFecha.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "stock_reports/FormApura.h"
#include "stock_reports/FormBalMen.h"
#include "stock_reports/FormEntrada.h"
#include "stock_reports/FormRelSai.h"
#include "stock_reports/FormRelSaiABC.h"
#include "stock_reports/FormVendGarcom.h"
#include "support/Caminho.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EstoqueTeste;

namespace {

// Watches the statements on the stock card: how many ran, and how many of them
// without the wait cursor.
struct Vigia {
    // Every case builds its own Vigia, so these counts cover one window only.
    int leituras = 0, semEspera = 0;
    Vigia()
    {
        // The hook sees every statement; only those naming ESTFIC, in any case, are counted.
        Logon->rastro = [this](const QString& sql, const QVariantList&) {
            if (!sql.contains("ESTFIC", Qt::CaseInsensitive))
                return;
            ++leituras;
            const QCursor* c = QApplication::overrideCursor();
            // A read with no override cursor, or with one of another shape, counts as run without
            // the wait.
            if (!c || c->shape() != Qt::WaitCursor)
                ++semEspera;
        };
    }
    // The hook captures this object, so it is cleared before the object goes away.
    ~Vigia() { Logon->rastro = nullptr; }
};

// Six digits, day, month and year, as typed into the masked date fields.
QString Hoje() { return Relogio::Hoje().toString("ddMMyy"); }

// A window whose period starts its Enter order: today to today, then print.
template <class Form>
void PeriodoDeHoje()
{
    Form f;
    QVERIFY(AtivaJanela(f));
    f.MaskEdit1->setFocus();
    Digita(Hoje());
    Enter();
    Digita(Hoje());
    Enter();
    Aperta(f.BitBtnImprimir);
}

}  // namespace

class TestCursorEspera : public QObject {
    Q_OBJECT
private slots:
    void relatoriosLeemSobEspera()
    {
        // The clock is pinned so every Hoje() in the cases gives the same day as the seeded rows.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ");
        // A sale and an invoice entry dated today give each report card rows to read.
        Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, TERMINAL) "
                       "values (GEN_ID(ESTFIC, 1), '000001', ?, 'VENDA', 0, 2, 500, 10, 1, 1)",
                       {Relogio::Hoje()});
        Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR) "
                       "values (GEN_ID(ESTFIC, 1), '000001', ?, 'NF', 5, 0, 12, 3)",
                       {Relogio::Hoje()});
        // The cash-closing window needs a cash-day row for cash 1 today.
        Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 1, ?)", {Relogio::Hoje()});
        Dialogs::Script s;
        // Every modal dialog returns Rejected at once, so the previews close without waiting on a
        // user.
        Modal::Override previa([](QDialog&) { return int(QDialog::Rejected); });
        struct Caso {
            const char* janela;
            std::function<void()> roda;
        };
        const QList<Caso> casos{
            {"Relatorio de Saida",
             [] {
                 TFormRelSai f;
                 QVERIFY(AtivaJanela(f));
                 f.Edit1->setFocus();
                 // Two Enters pass the fields ahead of the period.
                 Enter();
                 Enter();
                 Digita(Hoje());
                 Enter();
                 Digita(Hoje());
                 Enter();
                 Aperta(f.BitBtnImprimir);
             }},
            {"Listagem de Entrada",
             [] {
                 TFormEntrada f;
                 QVERIFY(AtivaJanela(f));
                 f.Edit1->setFocus();
                 Enter();
                 Digita(Hoje());
                 Enter();
                 Digita(Hoje());
                 Enter();
                 Aperta(f.BitBtnImprimir);
             }},
            {"Balancete Mensal",
             PeriodoDeHoje<TFormBalMen>},
            {"Produtos mais Vendidos",
             PeriodoDeHoje<TFormRelSaiABC>},
            {"Relatório Saidas/Kits",
             PeriodoDeHoje<TFormKitVend>},
            {"Apura Resultado",
             [] {
                 TFormApura f;
                 QVERIFY(AtivaJanela(f));
                 f.Edit1->setFocus();
                 // Troca replaces the field's text with "1".
                 Troca("1");
                 Enter();
                 Troca("1");
                 Enter();
                 Aperta(f.BotaoImprimir);
             }},
            {"Produtos vendidos Garcom",
             [] {
                 TFormVendGarcom f;
                 QVERIFY(AtivaJanela(f));
                 Aperta(f.BotaoImprimir);
             }},
            {"Fechamento do Caixa",
             [] {
                 TFormFecha f;
                 QVERIFY(AtivaJanela(f));
                 f.CheckBox1->setChecked(true);
                 f.Edit1->setFocus();
                 Troca("1");
                 Aperta(f.BitBtn2);
             }},
        };
        for (const Caso& c : casos) {
            Vigia v;
            c.roda();
            // Without at least one read, a count of zero unwaited reads would prove nothing.
            QVERIFY2(v.leituras > 0, c.janela);
            QVERIFY2(v.semEspera == 0, c.janela);
            // No override cursor may be left set once the report is done.
            QVERIFY2(!QApplication::overrideCursor(), c.janela);
        }
    }
};
KESTROM_DB_TEST(TestCursorEspera)

#include "TestCursorEspera.moc"
