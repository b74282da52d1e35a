#include "DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "delivery/FormCadPedDeli.h"
#include "delivery/FormEntregador.h"
#include "delivery/FormTaxaEnt.h"
#include "foundation/Janelas.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcao.h"
#include "service/FormBalcaoInterno.h"
#include "foundation/ProductCode.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>

namespace {

void Escolhe(QComboBox* c, int codigo)
{
    c->setCurrentIndex(c->findData(codigo));
    QVERIFY(c->currentIndex() >= 0);
}

void Item(TFormCadPedDeli& f, const QString& codigo)
{
    f.Edit2Enter();
    f.Edit2->setText(codigo);
    f.Edit2Exit();
}

// Customer 9876 ANA, one X-BURGUER of 20,00, fee CENTRO 5,00 and deliverer 3:
// a total of 25,00, its payment stored as `recebido` in cash.
qint64 PedidoDe25(double recebido)
{
    SemeiaDelivery();
    Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE,1), 9876, 'ANA')");
    const qint64 p = CriaPedido(*Logon);
    ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "1", "20");
    x.pedido.taxa = 5;
    x.pedido.vendedor = 3;
    LancaItemDelivery(x, *Logon);
    Logon->Executa("update deliped set fp1 = 1, recebido = ? where id = ?", {recebido, p});
    return p;
}

// The order window on order p, shown and active, as the page opens it.
bool Abre(TFormCadPedDeli& f, qint64 p)
{
    f.Label1->setText(QString::number(p));
    f.show();
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}

// Replaces a field's text as a user does: select all, type.
void Digita(QWidget* w, const QString& texto)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, texto);
}

// The payment slot k of the panel: its form chosen by name with the arrow keys,
// Enter into its amount and the amount typed. The focus stays in the panel.
void PagaSlot(TFormCadPedDeli& f, int k, const QString& forma, const QString& valor)
{
    QComboBox* formas[] = {f.DBLookupComboBox3, f.DBLookupComboBox4, f.DBLookupComboBox5};
    QLineEdit* valores[] = {f.DBEdit10, f.DBEdit12, f.DBEdit13};
    formas[k]->setFocus();
    QTest::keyClick(formas[k], Qt::Key_Home);
    while (formas[k]->currentText() != forma && formas[k]->currentIndex() + 1 < formas[k]->count())
        QTest::keyClick(formas[k], Qt::Key_Down);
    QCOMPARE(formas[k]->currentText(), forma);
    QTest::keyClick(formas[k], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), valores[k]);
    Digita(valores[k], valor);
}

// The window open on order p and its payment panel, proposing `proposta`.
void AbreComPainel(TFormCadPedDeli& f, qint64 p, const QString& proposta)
{
    QVERIFY(Abre(f, p));
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    QCOMPARE(f.DBEdit10->text(), proposta);
}

// The first amount and the change as the payment panel shows them: "25,00 Troco 0,00".
QString Painel(const TFormCadPedDeli& f)
{
    return f.DBEdit10->text() + " " + f.Label9->text() + " " + f.Label10->text();
}

// A product code typed into the item line and Enter: the focus goes to the quantity.
void CodigoPorTeclas(TFormCadPedDeli& f, const QString& codigo)
{
    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, codigo);
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Edit4);
}

// Items X-BURGUER 20,00 and REFRI 5,00 with fee 5,00: 30,00, nothing paid yet.
qint64 PedidoDe30()
{
    const qint64 p = PedidoDe25(0);
    LancaItemDelivery(ItemDe(p, "000301", "REFRI", "1", "5"), *Logon);
    return p;
}

// No line of what was printed holds a control code.
bool SemControle(const QStringList& linhas)
{
    for (const QString& l : linhas)
        for (const QChar c : l)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
    return true;
}

}  // namespace

// The order window as a new user takes a phone order, and the delivery page.
class TestCadPedDeli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Janelas::RegistraTodas(); }
    void init()
    {
        OpcoesSCC4 = 0;
        OpcoesSCC5 = 0;
    }

    // New customer, a half-and-half, a weighed item, an add-on, fee and two
    // payment forms; reopened from the list it shows the same order.
    void pedidoCompleto()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Dialogs::Script script;
        qint64 numero = 0;
        {
            Modal::Override m([&](QDialog& d) {
                auto& f = static_cast<TFormCadPedDeli&>(d);
                numero = f.Pedido();
                f.Edit1->setText("9876");
                f.Edit1Exit();
                f.DBEdit2->setText("ANA");
                f.DBEdit3->setText("RUA B, 2");
                f.DBEdit4->setText("CENTRO");
                Escolhe(f.DBLookupComboBox1, 3);
                Escolhe(f.DBLookupComboBox2, 5);
                f.DBEdit11->setText("TOCAR INTERFONE");

                Item(f, "/000101/000102/");
                f.ComboBox1->setCurrentIndex(0);
                f.SpeedButton1Click();
                Item(f, "2012300004500");
                f.SpeedButton1Click();
                Item(f, "12");
                f.DBGrid4DblClick(0);
                f.SpeedButton1Click();
                [&] { QCOMPARE(f.DBGrid1->rowCount(), 3); }();
                [&] { QCOMPARE(f.Label7->text(), QStringLiteral("87,50")); }();

                f.SpeedButton11Click();
                [&] { QCOMPARE(f.DBEdit10->text(), QStringLiteral("87,50")); }();
                f.DBEdit10->setText("50");
                f.DBEdit10Exit();
                [&] { QCOMPARE(f.DBEdit12->text(), QStringLiteral("37,50")); }();
                Escolhe(f.DBLookupComboBox3, 1);
                Escolhe(f.DBLookupComboBox4, 2);
                f.SpeedButton12Click();
                f.accept();
                return f.result();
            });
            QVERIFY(Janelas::Abre("TFormCadPedDeli"));
        }
        QCOMPARE(script.Texts(), QStringList{});
        QVERIFY(numero > 0);
        QCOMPARE(Pedido(numero), QStringLiteral("009876|ANA|87.50|PEDIDO|5|3|1|2|3"));
        QCOMPARE(Linhas("select obs, recebido, recebido2, recebido3 from deliped"),
                 QStringList{"TOCAR INTERFONE|50|37.5|0"});
        QCOMPARE(Linhas("select nome, endereco, cendereco from clientes where codigo = 9876"),
                 QStringList{"ANA|RUA B, 2|CENTRO"});
        QCOMPARE(Linhas("select codigo, nomep, quant, valor from mesa where mesa = ? order by id", {MesaPedido(numero)}),
                 (QStringList{"/000101/000102/|FAMILIA  1/2-PIZZA CALABRESA 1/2-PIZZA MUSSARELA|1|55",
                              "000123|QUEIJO KG|0.5|9", "000012|X-BURGUER|1|23"}));
        QCOMPARE(Linhas("select a.produto, a.quant from acompmesa a join mesa m on m.id = a.idmesa"),
                 QStringList{"CATUPIRY 3,00|3"});

        Modal::Override m([&](QDialog& d) {
            auto& f = static_cast<TFormCadPedDeli&>(d);
            [&] {
                QCOMPARE(f.Edit1->text(), QStringLiteral("009876"));
                QCOMPARE(f.DBEdit2->text(), QStringLiteral("ANA"));
                QCOMPARE(f.DBGrid1->rowCount(), 3);
                QCOMPARE(f.Label7->text(), QStringLiteral("87,50"));
                QCOMPARE(f.DBLookupComboBox2->currentData().toInt(), 5);
            }();
            f.reject();
            return f.result();
        });
        PaginaDelivery pagina;
        pagina.Reseleciona();
        QCOMPARE(pagina.DBGrid6->rowCount(), 1);
        QCOMPARE(pagina.DBGrid6->item(0, 2)->text(), QStringLiteral("PEDIDO"));
        pagina.AbrePedido(pagina.Selecionado());
        QCOMPARE(m.calls, 1);
        QCOMPARE(Le("select count(*) from deliped").toInt(), 1);
    }

    // A wrong telephone, or one too long for the column, is refused and
    // emptied, never cut to fit; the stored one stays.
    void telefoneRecusado_data()
    {
        QTest::addColumn<QString>("fone");
        QTest::newRow("blank inside") << "0011 2233";
        QTest::newRow("area code and mobile") << "19991234567";
    }
    void telefoneRecusado()
    {
        QFETCH(QString, fone);
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const qint64 p = CriaPedido(*Logon);
        Logon->Executa("update deliped set mesa = '009876' where id = ?", {p});
        Dialogs::Script script;
        Modal::Override m([&](QDialog& d) {
            auto& f = static_cast<TFormCadPedDeli&>(d);
            f.Edit1->setText(fone);
            f.Edit1Exit();
            [&] { QCOMPARE(f.Edit1->text(), QString()); }();
            f.reject();
            return f.result();
        });
        QVERIFY(Janelas::AbreCom("TFormCadPedDeli", nullptr, {QString::number(p)}));
        QCOMPARE(script.Notices(), QStringList{kFoneInvalido});
        QCOMPARE(Le("select mesa from deliped").toString(), QStringLiteral("009876"));
        QCOMPARE(Le("select count(*) from clientes where codigo <> 1").toInt(), 0);
    }

    // A refused value never reaches the order, whatever road follows the refusal or
    // comes before the field was left: Enter, a click on the field's button,
    // Escape, "Sair". Order of ANA (009876): the telephone "12A", the code 999999
    // typed over X-BURGUER on the line, its quantity "-2" or price "abc", the area
    // code "ABC", the first amount "abc" in the payment panel.
    void recusaNuncaGravada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("caminho");
        const QStringList caminhos[] = {{"Confirma"}, {"Enter", "Confirma"}, {"Esc"}, {"Sair"}};
        const char* nomes[] = {"a click on Confirma", "Enter, then Confirma", "Escape", "Sair"};
        for (const char* campo : {"fone", "codigo", "quant", "preco", "ddd", "valor"})
            for (int i = 0; i < 4; ++i)
                QTest::newRow(qPrintable(QString("%1: %2").arg(campo, nomes[i]))) << QString(campo) << caminhos[i];
        QTest::newRow("codigo: Enter, then Enter in the quantity") << "codigo" << QStringList{"Enter", "Quant", "Enter"};
    }
    void recusaNuncaGravada()
    {
        QFETCH(QString, campo);
        QFETCH(QStringList, caminho);
        DB_FIXTURE(fx);
        OpcoesSCC5 = campo == "preco" ? 4 : 0;  // bit 4: the price may be typed
        const qint64 p = PedidoDe25(0);
        Logon->Executa("update deliped set mesa = '009876' where id = ?", {p});
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        const QMap<QString, std::pair<QWidget*, QString>> campos{{"fone", {f.Edit1, "12A"}},
                                                                 {"codigo", {f.Edit2, "999999"}},
                                                                 {"quant", {f.Edit4, "-2"}},
                                                                 {"preco", {f.Edit5, "abc"}},
                                                                 {"ddd", {f.DBEdit8, "ABC"}},
                                                                 {"valor", {f.DBEdit10, "abc"}}};
        if (campo == "codigo" || campo == "quant" || campo == "preco")  // a product on the line
            CodigoPorTeclas(f, "12");
        if (campo == "valor")
            QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);  // "Forma de Pagamento"
        QPushButton* confirma = campo == "valor" ? f.SpeedButton12 : f.SpeedButton1;
        const QVariant ddd = Le("select ddd from clientes where codigo = 9876");
        QWidget* alvo = campos[campo].first;
        QTest::mouseClick(alvo, Qt::LeftButton);
        QCoreApplication::processEvents();
        Digita(alvo, campos[campo].second);
        for (const QString& passo : caminho) {
            QWidget* foco = QApplication::focusWidget();
            if (passo == "Enter")
                QTest::keyClick(foco ? foco : &f, Qt::Key_Return);
            else if (passo == "Quant")
                QTest::mouseClick(f.Edit4, Qt::LeftButton);
            else if (passo == "Esc")
                QTest::keyClick(foco ? foco : &f, Qt::Key_Escape);
            else
                QTest::mouseClick(passo == "Sair" ? f.SpeedButton8 : confirma, Qt::LeftButton);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCoreApplication::processEvents();
        }
        if (f.isVisible())
            f.reject();
        // A confirmation tells the refusal.
        if (caminho.contains("Confirma"))
            QVERIFY(!script.Notices().isEmpty());
        QCOMPARE(Le("select count(*) from mesa where codigo = '999999' or quant <> 1").toInt(), 0);
        QCOMPARE(Le("select count(*) from mesa").toInt(), 1);  // only the order's X-BURGUER
        QCOMPARE(Le("select mesa from deliped where id = ?", {p}).toString(), QString("009876"));
        QCOMPARE(Le("select count(*) from clientes where codigo <> 9876 and codigo <> 1").toInt(), 0);
        QCOMPARE(Le("select ddd from clientes where codigo = 9876"), ddd);
        QCOMPARE(Le("select coalesce(recebido, 0) + coalesce(recebido2, 0) + coalesce(recebido3, 0) from deliped")
                     .toDouble(),
                 0.0);
        for (const PrintDevices::PrintJob& j : cap.jobs)
            QVERIFY2(!j.text.join('\n').contains(campos[campo].second), qPrintable(j.text.join('\n')));
    }

    // After a launch the item line starts again from its presets, and the quantity
    // preset "1" of the next item is replaced by the first key on every road into
    // it: "2" launches 2, never 12.
    void presetAposLancamento_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("Enter from the code") << "Enter";
        QTest::newRow("a click on it") << "clique";
        QTest::newRow("Tab from the name") << "Tab";
    }
    void presetAposLancamento()
    {
        QFETCH(QString, entrada);
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        for (const char* codigo : {"301", "12"}) {
            CodigoPorTeclas(f, codigo);
            QCOMPARE(f.Edit4->text(), QString("1"));
            if (entrada == "clique") {
                QTest::mouseClick(f.Edit2, Qt::LeftButton);
                QTest::mouseClick(f.Edit4, Qt::LeftButton);
            } else if (entrada == "Tab") {
                QTest::mouseClick(f.Edit3, Qt::LeftButton);
                QTest::keyClick(f.Edit3, Qt::Key_Tab);
            }
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), f.Edit4);
            QTest::keyClicks(f.Edit4, "2");
            QTest::keyClick(f.Edit4, Qt::Key_Return);  // "Confirma"
            QCOMPARE(f.Edit2->text(), QString());
            QCOMPARE(f.Edit4->text(), QString());
        }
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select codigo, quant from mesa order by id"),
                 (QStringList{"000012|1", "000301|2", "000012|2"}));
    }

    // Another terminal changed the customer while this window held edits of it:
    // asked once, the operator keeps his edits or reloads the stored ones, and the
    // window saves the order and leaves.
    void clienteAlteradoEmOutroTerminal_data()
    {
        QTest::addColumn<bool>("porCima");
        QTest::addColumn<QString>("endereco");
        QTest::newRow("overwrite") << true << "RUA DESTA TELA";
        QTest::newRow("reload") << false << "RUA DO OUTRO";
    }
    void clienteAlteradoEmOutroTerminal()
    {
        QFETCH(bool, porCima);
        QFETCH(QString, endereco);
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO) values (GEN_ID(CLIENTE,1), 9876, 'ANA', 'RUA A')");
        const qint64 p = CriaPedido(*Logon);
        Logon->Executa("update deliped set mesa = '009876', nome = 'ANA', taxa = 5 where id = ?", {p});
        auto outro = fx.OutroTerminal();
        Dialogs::Script script;
        script.Answer(porCima);
        Modal::Override m([&](QDialog& d) {
            auto& f = static_cast<TFormCadPedDeli&>(d);
            f.DBEdit3->setText("RUA DESTA TELA");
            outro->Executa("update CLIENTES set ENDERECO = 'RUA DO OUTRO' where CODIGO = 9876");
            Item(f, "000301");
            f.SpeedButton1Click();
            f.reject();
            return f.result();
        });
        QVERIFY(Janelas::AbreCom("TFormCadPedDeli", nullptr, {QString::number(p)}));
        QCOMPARE(script.Questions(), QStringList{kClienteAlteradoOutroTerminal});
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Le("select endereco from clientes where codigo = 9876").toString(), endereco);
        QCOMPARE(Linhas("select codigo from mesa where mesa = ?", {MesaPedido(p)}), QStringList{"000301"});
        QCOMPARE(Linhas("select valor from deliped"), QStringList{"10"});
    }

    // The customer's area code takes a whole number of two digits at most:
    // anything else typed is refused naming "DDD" as Enter or Tab leaves it, and
    // the focus stays; what it takes is stored with the customer.
    void ddd()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        const auto recusa = [](const QString& texto) {
            Decimal v;
            return ValoresDigitados::LeNumero("DDD", texto, &v, kFaixaDDD);
        };
        QCOMPARE(recusa("RUA B 20"), QStringLiteral("  O campo \"DDD\" precisa ser um número: RUA B 20  "));
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        const QStringList recusados{"rua b 20", "1,5", "100", "-11", "0"};
        QStringList esperado;
        for (const QString& t : recusados) {
            f.DBEdit8->setFocus();
            Digita(f.DBEdit8, t);
            const bool tab = esperado.size() % 2;
            QTest::keyClick(f.DBEdit8, tab ? Qt::Key_Tab : Qt::Key_Return);
            esperado << recusa(t.toUpper());
            QCOMPARE(script.Notices(), esperado);
            QCOMPARE(QApplication::focusWidget(), f.DBEdit8);
        }
        Digita(f.DBEdit8, "21");
        QTest::keyClick(f.DBEdit8, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.DBEdit9);
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Sair"
        QCOMPARE(script.Notices(), esperado);
        QCOMPARE(Linhas("select ddd from clientes where codigo = 9876"), QStringList{"21"});
    }

    // Enter in the add-on grid goes to the price, storing nothing.
    void teclasDosPaineis()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        OpcoesSCC5 = 4;  // prices may be edited
        const qint64 p = CriaPedido(*Logon);
        Modal::Override m([&](QDialog& d) {
            auto& f = static_cast<TFormCadPedDeli&>(d);
            Item(f, "12");
            f.SpeedButton4Click();
            f.DBGrid4->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(f.DBGrid4, Qt::Key_Return);
            QCoreApplication::processEvents();
            [&] {
                QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.Edit5));
                QCOMPARE(Le("select count(*) from mesa").toInt(), 0);
            }();
            f.reject();
            return f.result();
        });
        QVERIFY(Janelas::AbreCom("TFormCadPedDeli", nullptr, {QString::number(p)}));
    }

    // A size picked in the list, with the mouse or an arrow key, shows its price in
    // "Valor" at once, and "Confirma" stores what "Valor" shows; a size picked after
    // a price was typed prices again.
    void tamanhoEscolhidoMostraOPreco_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("picked with the mouse") << "mouse" << "35,00";
        QTest::newRow("picked with an arrow key") << "seta" << "35,00";
        QTest::newRow("price typed, then a size picked") << "digitado" << "35,00";
    }
    void tamanhoEscolhidoMostraOPreco()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, mostrado);
        DB_FIXTURE(fx);
        OpcoesSCC5 = caminho == "digitado" ? 4 : 0;  // bit 4: the price may be typed
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, "/101/102/");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.ComboBox1);
        QCOMPARE(f.Edit5->text(), QString("55,00"));  // 1 FAMILIA
        if (caminho == "digitado") {
            QTest::mouseClick(f.Edit5, Qt::LeftButton);
            QCoreApplication::processEvents();  // the list's exit step
            Digita(f.Edit5, "50,00");
        }
        if (caminho == "seta") {
            QTest::keyClick(f.ComboBox1, Qt::Key_Down);
        } else {
            QTest::mouseClick(f.ComboBox1, Qt::LeftButton);  // opens the list
            QAbstractItemView* v = f.ComboBox1->view();
            QTRY_VERIFY(v->isVisible());
            // A list just opened ignores a release for a double click's time (longer
            // on a busy machine): the entry is clicked until the list takes it.
            for (int tentativa = 0; tentativa < 100 && v->isVisible(); ++tentativa) {
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                if (v->isVisible())
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                                      v->visualRect(v->model()->index(1, 0)).center());
                QCoreApplication::processEvents();
            }
            QVERIFY(!v->isVisible());
        }
        QCoreApplication::processEvents();
        QCOMPARE(f.ComboBox1->currentText(), QString("2 MEDIA"));
        QCOMPARE(f.focusWidget(), f.ComboBox1);
        QCOMPARE(f.Edit5->text(), mostrado);
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);  // "Confirma"
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Le("select nomep from mesa where codigo starting with '/'").toString(),
                 QString("MEDIA  1/2-PIZZA CALABRESA 1/2-PIZZA MUSSARELA"));
        QCOMPARE(Decimal::FromVariant(Le("select valor from mesa where codigo starting with '/'")).Format(2), mostrado);
    }

    // The window with both panels open, and the page with every button, fit 1024x768.
    void cabeNaTela()
    {
        DB_FIXTURE(fx);
        TFormCadPedDeli f;
        f.Panel3->show();
        f.Panel7->show();
        f.Label8->show();
        f.ComboBox1->show();
        // A 1024x768 till less a 30-pixel panel, and a window manager's frame of 8x32.
        const QSize minimo = f.minimumSizeHint();
        QVERIFY2(minimo.width() <= 1024 - 8 && minimo.height() <= 768 - 30 - 32,
                 qPrintable(QString("%1x%2").arg(minimo.width()).arg(minimo.height())));
        // At that least size: the product name shows 20 characters, the item grid four rows.
        f.resize(minimo);
        f.show();
        QCoreApplication::processEvents();
        QVERIFY2(f.Edit3->width() >= 20 * f.Edit3->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(f.Edit3->width())));
        QVERIFY2(f.DBGrid1->viewport()->height() >= 4 * f.DBGrid1->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(f.DBGrid1->viewport()->height())));
        f.hide();
        PaginaDelivery pg;
        for (QToolButton* b : pg.findChildren<QToolButton*>())
            b->show();
        QVERIFY(pg.minimumSizeHint().width() <= 1024);
    }

    // The payment panel left open, never confirmed: what it shows is what each
    // button stores, prints and books. Slot 1 turned from cash to card with the
    // arrow key and left by click(); or cash 50,00 typed over 25,00 and left by a
    // mouse click on the button, whose focus hides the panel.
    void pagamentoSemConfirmar_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("cartao");
        QTest::addColumn<QString>("gravado");       // DELIPED fp1|recebido, or RECARQ duplicata form|valor
        QTest::addColumn<QStringList>("impresso");  // lines the note or the receipt holds
        const QStringList cartao{LinhaValor("CARTAO", "25,00"), LinhaValor("Recebido", "25,00")};
        const QStringList troco{LinhaValor("DINHEIRO", "50,00"), LinhaValor("Troco", "25,00")};
        QTest::newRow("card, Sair") << "sair" << true << "2|25" << QStringList{};
        QTest::newRow("card, Imprimir para Entrega") << "imprimir" << true << "2|25" << cartao;
        QTest::newRow("card, Finalizar") << "finalizar" << true << "02|25" << cartao;
        QTest::newRow("cash 50, Sair") << "sair" << false << "1|50" << QStringList{};
        QTest::newRow("cash 50, Imprimir para Entrega") << "imprimir" << false << "1|50" << troco;
        QTest::newRow("cash 50, Finalizar") << "finalizar" << false << "01|25" << troco;
    }
    void pagamentoSemConfirmar()
    {
        QFETCH(QString, botao);
        QFETCH(bool, cartao);
        QFETCH(QString, gravado);
        QFETCH(QStringList, impresso);
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(25);
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox3);
        if (cartao) {
            QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Down);
            QCOMPARE(f.DBLookupComboBox3->currentText(), QStringLiteral("CARTAO"));
        } else {
            QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Return);
            Digita(f.DBEdit10, "50");
            QTest::keyClick(f.DBEdit10, Qt::Key_Return);
            QCOMPARE(f.Label9->text() + " " + f.Label10->text(), QStringLiteral("Troco 25,00"));
        }
        QPushButton* b = botao == "sair" ? f.SpeedButton8 : botao == "imprimir" ? f.SpeedButton6 : f.SpeedButton7;
        if (cartao)
            b->click();
        else
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{});
        if (botao == "finalizar") {
            QCOMPARE(Linhas("select substring(duplicata from 1 for 2), valor from recarq"), QStringList{gravado});
            QCOMPARE(Le("select count(*) from deliped").toInt(), 0);
        } else {
            QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{gravado});
        }
        for (const QString& l : impresso)
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
        QCOMPARE(cap.Lines().contains(LinhaValor("DINHEIRO", "25,00")), false);
    }

    // An amount without its form is no payment: said, the panel stays open on the
    // form, the window stays, nothing is stored.
    void pagamentoSemForma()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Logon->Executa("update deliped set fp3 = 0 where id = ?", {p});  // as the import leaves it
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        f.DBEdit13->setFocus();
        Digita(f.DBEdit13, "10");
        f.SpeedButton8->click();
        QCOMPARE(script.Notices(), QStringList{kFormaObrigatoria});
        QVERIFY(f.isVisible());
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox5);
        QCOMPARE(Linhas("select fp1, recebido, fp3, coalesce(recebido3, 0) from deliped"), QStringList{"1|0|0|0"});
        f.hide();
    }

    // A negative quantity typed into the quantity field is refused at launch by
    // the till's quantity rule; reductions go through the item deletion.
    void quantidadeNegativa()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, "12");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        Digita(f.Edit4, "-1");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QString erro;
        QVERIFY(!QuantidadeCampo("-1", &erro));
        QCOMPARE(script.Notices(), QStringList{erro});
        QCOMPARE(Linhas("select quant from mesa"), QStringList{"1"});
        f.reject();
    }

    // The fee changed in its register while the window is open: at "Finalizar"
    // the window shows the new total with the payment panel, books nothing, and
    // the next press books what the panel then holds. Stored amounts: the old
    // total the cashier confirmed, or none (the panel proposes the new total).
    void taxaAlterada_data()
    {
        QTest::addColumn<double>("recebido");
        QTest::newRow("old total confirmed") << 25.0;
        QTest::newRow("nothing entered") << 0.0;
    }
    void taxaAlterada()
    {
        QFETCH(double, recebido);
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(recebido);
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QCOMPARE(f.Label7->text(), QStringLiteral("25,00"));
        auto outro = fx.OutroTerminal();
        outro->Executa("update ENTREGA set TAXA = 7.5 where ID = 5");
        f.SpeedButton7->click();
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("27,50")});
        QCOMPARE(f.Label7->text(), QStringLiteral("27,50"));
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(Le("select count(*) from fatura").toInt(), 0);
        if (recebido > 0) {
            QCOMPARE(f.Label9->text() + " " + f.Label10->text(), QStringLiteral("Falta 2,50"));
            f.DBEdit10->setFocus();
            Digita(f.DBEdit10, "27,50");
        } else {
            QCOMPARE(f.DBEdit10->text(), QStringLiteral("27,50"));
        }
        f.SpeedButton7->click();
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("27,50")});
        QCOMPARE(Linhas("select valor from recarq"), QStringList{"27.5"});
        QCOMPARE(Linhas("select valor from servico"), QStringList{"7.5"});
        QVERIFY(cap.Lines().contains(LinhaValor("Recebido", "27,50")));
    }

    // Change comes only out of cash: a card, or cards together, above the total
    // are refused naming the slot, nothing stored or printed; cash over the total
    // with a card gives its change out of the cash alone.
    void trocaSoDoDinheiro_data()
    {
        QTest::addColumn<QStringList>("pagamento");  // form|amount per slot, in order
        QTest::addColumn<QString>("recusa");          // the slot named, empty when accepted
        QTest::newRow("card above the total") << QStringList{"CARTAO|100"} << "Valor 1";
        QTest::newRow("two cards above together") << QStringList{"CARTAO|20", "CARTAO|10"} << "Valor 2";
        QTest::newRow("cash with a card") << QStringList{"DINHEIRO|50", "CARTAO|10"} << "";
    }
    void trocaSoDoDinheiro()
    {
        QFETCH(QStringList, pagamento);
        QFETCH(QString, recusa);
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        for (int k = 0; k < pagamento.size(); ++k)
            PagaSlot(f, k, pagamento[k].section('|', 0, 0), pagamento[k].section('|', 1));
        QTest::mouseClick(f.SpeedButton12, Qt::LeftButton);  // "Confirmar"
        if (!recusa.isEmpty()) {
            const int slot = recusa.right(1).toInt() - 1;
            const int fp[3] = {2, 2, 3};
            Decimal recebido[3];
            for (int k = 0; k < pagamento.size(); ++k)
                recebido[k] = *Decimal::Parse(pagamento[k].section('|', 1));
            const QString mensagem = RecusaTroco(fp, recebido, Decimal::FromInt(25));
            QVERIFY(mensagem.contains("\"" + recusa + "\""));
            QCOMPARE(script.Notices(), QStringList{mensagem});
            QVERIFY(f.Panel7->isVisible());
            QLineEdit* campos[] = {f.DBEdit10, f.DBEdit12};
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(campos[slot]));
            // Leaving by a click on "Imprimir para Entrega" is refused the same way.
            QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
            for (const QString& n : script.Notices())
                QCOMPARE(n, mensagem);
            QCOMPARE(cap.Lines(), QStringList{});
            QCOMPARE(Linhas("select fp1, recebido, coalesce(recebido2, 0), coalesce(recebido3, 0) from deliped"),
                     QStringList{"1|0|0|0"});
            f.hide();
            return;
        }
        QCOMPARE(script.Notices(), QStringList{});
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        for (const QString& l : {LinhaValor("DINHEIRO", "50,00"), LinhaValor("CARTAO", "10,00"),
                                 LinhaValor("Recebido", "60,00"), LinhaValor("Troco", "35,00")})
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select substring(duplicata from 1 for 2), valor from recarq order by duplicata"),
                 (QStringList{"01|15", "02|10"}));
    }

    // Amounts stored by another way (an old row, another program) that break the
    // rule are refused at printing and finalizing, naming the slot.
    void trocaGravadaRecusada()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Logon->Executa("update deliped set fp1 = 2, recebido = 30 where id = ?", {p});
        const int fp[3] = {2, 2, 3};
        const Decimal recebido[3] = {Decimal::FromInt(30), {}, {}};
        const QString mensagem = RecusaTroco(fp, recebido, Decimal::FromInt(25));
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{mensagem});
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.DBEdit10);
        f.hide();
        QCOMPARE(ImprimeNotaEntrega(p, *Logon), mensagem);
        QCOMPARE(FinalizaPedido(p, *Logon).mensagem, mensagem);
        QCOMPARE(cap.Lines(), QStringList{});
        QCOMPARE(Le("select count(*) from recarq").toInt(), 0);
    }

    // The panel stored its amounts as the focus left it; an item deleted then
    // lowers the total. "Imprimir para Entrega" shows the new total with the panel
    // and prints nothing; the panel's own proposal follows the total, typed
    // amounts stay for the cashier to look at. Pressed again it prints what the
    // panel holds, or refuses cards that now pass the total.
    void itemExcluidoAposPagamento_data()
    {
        QTest::addColumn<QStringList>("pagamento");   // typed into the panel; empty: its proposal as a card
        QTest::addColumn<QString>("painel");          // slot 1 and the change shown after the first press
        QTest::addColumn<QString>("recusa");          // the slot named at the second press
        QTest::addColumn<QStringList>("impresso");
        QTest::newRow("proposal") << QStringList{} << "25,00 Troco 0,00" << ""
                                  << QStringList{LinhaValor("CARTAO", "25,00"), LinhaValor("Recebido", "25,00")};
        QTest::newRow("typed cards") << QStringList{"CARTAO|20", "CARTAO|10"} << "20,00 Troco 5,00" << "Valor 2"
                                     << QStringList{};
    }
    void itemExcluidoAposPagamento()
    {
        QFETCH(QStringList, pagamento);
        QFETCH(QString, painel);
        QFETCH(QString, recusa);
        QFETCH(QStringList, impresso);
        DB_FIXTURE(fx);
        OpcoesSCC4 = 256;  // items deleted without the supervisor
        const qint64 p = PedidoDe30();
        Dialogs::Script script;
        script.Answer(true);  // "Deseja Excluir Este Registro ?"
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QCOMPARE(f.Label7->text(), QStringLiteral("30,00"));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        if (pagamento.isEmpty()) {
            QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Down);
            QCOMPARE(f.DBLookupComboBox3->currentText(), QStringLiteral("CARTAO"));
        }
        for (int k = 0; k < pagamento.size(); ++k)
            PagaSlot(f, k, pagamento[k].section('|', 0, 0), pagamento[k].section('|', 1));
        // A click into the item grid: the panel hides and its amounts are stored.
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {},
                          f.DBGrid1->visualItemRect(f.DBGrid1->item(1, 1)).center());
        QVERIFY(!f.Panel7->isVisible());
        QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{pagamento.isEmpty() ? "2|30" : "2|20"});
        QCOMPARE(f.DBGrid1->currentRow(), 1);
        QTest::mouseClick(f.SpeedButton10, Qt::LeftButton);  // "&Excluir" the REFRI
        QCOMPARE(f.Label7->text(), QStringLiteral("25,00"));

        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("25,00")});
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(Painel(f), painel);
        QCOMPARE(cap.Lines(), QStringList{});
        QCOMPARE(Le("select status from deliped").toString(), QStringLiteral("PEDIDO"));

        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        if (!recusa.isEmpty()) {
            QCOMPARE(script.Notices().size(), 2);
            QVERIFY2(script.Notices().last().contains("\"" + recusa + "\""), qPrintable(script.Notices().last()));
            QCOMPARE(cap.Lines(), QStringList{});
            f.hide();
            return;
        }
        QCOMPARE(script.Notices().size(), 1);
        for (const QString& l : impresso)
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
        QVERIFY(!cap.Lines().join('\n').contains("Troco"));
        QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{"2|25"});
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(Linhas("select substring(duplicata from 1 for 2), valor from recarq"), QStringList{"02|25"});
    }

    // The panel proposed the total and "Sair" stored it untouched; items added
    // when the order is opened again: the panel proposes the new total instead
    // of refusing the amounts as below the bill.
    void propostaSegueOsItens()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        PrintCapture cap;
        {
            TFormCadPedDeli f;
            AbreComPainel(f, p, "25,00");
            QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Sair"
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{"1|25"});
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        CodigoPorTeclas(f, "301");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QCOMPARE(f.Label7->text(), QStringLiteral("30,00"));
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("30,00")});
        QCOMPARE(Painel(f), QStringLiteral("30,00 Troco 0,00"));
        QCOMPARE(cap.Lines(), QStringList{});
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("30,00")});
        QVERIFY2(cap.Lines().contains(LinhaValor("Recebido", "30,00")), qPrintable(cap.Lines().join('\n')));
        QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{"1|30"});
        // Opened again after one more item, the panel proposes that total too.
        CodigoPorTeclas(f, "301");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        QCOMPARE(Painel(f), QStringLiteral("35,00 Troco 0,00"));
        f.hide();
    }

    // A card typed exactly as the total is the cashier's amount, not the panel's
    // proposal: an item added afterwards stops "Finalizar" with the new total and
    // leaves the card as typed; the rest comes in cash and is booked as cash.
    void cartaoDigitadoIgualAoTotal()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        AbreComPainel(f, p, "25,00");
        PagaSlot(f, 0, "CARTAO", "25,00");
        QTest::mouseClick(f.SpeedButton12, Qt::LeftButton);  // "Confirmar"
        QCOMPARE(Linhas("select fp1, recebido, pagamento, conferido from deliped"), QStringList{"2|25|0|25"});
        CodigoPorTeclas(f, "302");  // BATATA 8,00
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QCOMPARE(f.Label7->text(), QStringLiteral("33,00"));

        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("33,00")});
        QCOMPARE(Le("select count(*) from fatura").toInt(), 0);
        QCOMPARE(Painel(f), QStringLiteral("25,00 Falta 8,00"));
        PagaSlot(f, 1, "DINHEIRO", "10,00");
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(script.Notices().size(), 1);
        QCOMPARE(Linhas("select substring(duplicata from 1 for 2), valor from recarq order by duplicata"),
                 (QStringList{"01|8", "02|25"}));
        for (const QString& l : {LinhaValor("CARTAO", "25,00"), LinhaValor("DINHEIRO", "10,00"),
                                 LinhaValor("Troco", "2,00")})
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
    }

    // The note printed, "Sair"; the order opened again and changed, "Sair"; opened
    // once more, "Finalizar" stops once with the new total against the one the
    // note printed, the panel re-proposing its own proposal and keeping typed cash
    // with the change it now gives; pressed again it books what the screen showed.
    void totalMudouEntreAberturas_data()
    {
        QTest::addColumn<QString>("dinheiro");     // typed as cash; empty: the panel's proposal
        QTest::addColumn<QString>("mudanca");      // "excluir" the REFRI, or "incluir" one more
        QTest::addColumn<QString>("nota");         // the note's last payment line
        QTest::addColumn<QString>("total");        // the new total
        QTest::addColumn<QString>("painel");       // the panel at the stop
        QTest::addColumn<QString>("cupom");        // the receipt's last payment line
        QTest::addColumn<QString>("recarq");
        QTest::newRow("item deleted, cash typed")
            << "50" << "excluir" << LinhaValor("Troco", "20,00") << "25,00" << "50,00 Troco 25,00"
            << LinhaValor("Troco", "25,00") << "01|25";
        QTest::newRow("item added, proposal")
            << "" << "incluir" << LinhaValor("Recebido", "30,00") << "35,00" << "35,00 Troco 0,00"
            << LinhaValor("Recebido", "35,00") << "01|35";
    }
    void totalMudouEntreAberturas()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe30();
        QFETCH(QString, dinheiro);
        QFETCH(QString, mudanca);
        QFETCH(QString, nota);
        QFETCH(QString, total);
        QFETCH(QString, painel);
        QFETCH(QString, cupom);
        QFETCH(QString, recarq);
        Dialogs::Script script;
        {
            PrintCapture cap;
            TFormCadPedDeli f;
            AbreComPainel(f, p, "30,00");
            if (!dinheiro.isEmpty())
                PagaSlot(f, 0, "DINHEIRO", dinheiro);
            QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);  // "Imprimir para Entrega"
            QVERIFY2(cap.Lines().contains(nota), qPrintable(cap.Lines().join('\n')));
            QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Sair"
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(Le("select conferido from deliped").toString(), QStringLiteral("30"));
        {
            TFormCadPedDeli f;
            QVERIFY(Abre(f, p));
            if (mudanca == "excluir") {
                OpcoesSCC4 = 256;  // items deleted without the supervisor
                QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {},
                                  f.DBGrid1->visualItemRect(f.DBGrid1->item(1, 1)).center());
                script.Answer(true);  // "Deseja Excluir Este Registro ?"
                QTest::mouseClick(f.SpeedButton10, Qt::LeftButton);
            } else {
                CodigoPorTeclas(f, "301");
                QTest::keyClick(f.Edit4, Qt::Key_Return);
            }
            QCOMPARE(f.Label7->text(), total);
            QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
        }
        QCOMPARE(script.Notices(), QStringList{});
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);  // "Finalizar"
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado(total)});
        QCOMPARE(Le("select count(*) from fatura").toInt(), 0);
        QVERIFY(f.Panel7->isVisible());
        QCOMPARE(Painel(f), painel);
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(script.Notices().size(), 1);
        QCOMPARE(Linhas("select substring(duplicata from 1 for 2), valor from recarq"), QStringList{recarq});
        QVERIFY2(cap.Lines().contains(cupom), qPrintable(cap.Lines().join('\n')));
    }

    // The panel is taken as the focus leaves it, not only by a button: the amount
    // typed is stored at once, summed under the total, and shown again when the
    // panel is opened again.
    void painelTomadoAoSairDele()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(25);
        Dialogs::Script script;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Return);
        Digita(f.DBEdit10, "50");
        QTest::mouseClick(f.DBEdit11, Qt::LeftButton);  // the observation
        QVERIFY(!f.Panel7->isVisible());
        QCOMPARE(Linhas("select fp1, recebido from deliped"), QStringList{"1|50"});
        QVERIFY2(f.Label6->text().contains("DINHEIRO  50,00"), qPrintable(f.Label6->text()));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        QCOMPARE(Painel(f), QStringLiteral("50,00 Troco 25,00"));
        QCOMPARE(script.Notices(), QStringList{});
        f.hide();
    }

    // With change due, the fee changed elsewhere is read again before the note
    // or the receipt: the first press shows the new total and prints nothing; the
    // second prints the total and the change that the screen shows.
    void taxaAlteradaComTroco_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("Imprimir para Entrega") << "imprimir";
        QTest::newRow("Finalizar") << "finalizar";
    }
    void taxaAlteradaComTroco()
    {
        QFETCH(QString, botao);
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(50);
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QCOMPARE(f.Label7->text(), QStringLiteral("25,00"));
        fx.OutroTerminal()->Executa("update ENTREGA set TAXA = 7.5 where ID = 5");
        QPushButton* b = botao == "imprimir" ? f.SpeedButton6 : f.SpeedButton7;
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado("27,50")});
        QCOMPARE(cap.Lines(), QStringList{});
        QCOMPARE(Le("select count(*) from fatura").toInt(), 0);
        QCOMPARE(f.Label7->text() + " " + f.Label9->text() + " " + f.Label10->text(), QStringLiteral("27,50 Troco 22,50"));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(script.Notices().size(), 1);
        for (const QString& l : {LinhaValor("Recebido", "50,00"), LinhaValor("Troco", "22,50")})
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
        if (botao == "imprimir") {
            QVERIFY(cap.Lines().contains(LinhaValor("Sub-Total", "27,50")));
            f.hide();
        } else {
            QCOMPARE(Linhas("select valor from recarq"), QStringList{"27.5"});
        }
    }

    // ESC and BEL pasted into the observation and an add-on never reach a
    // printer: stored without them, and rows stored with them before (the
    // customer's reference) print without them on the note and the ticket.
    void semControlesNaImpressao()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoDe25(0);
        Logon->Executa("update CLIENTES set REF = ? where CODIGO = 9876", {QString("PERTO\x1b@ DA\x07 PRACA")});
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        const QString colado = QString("TOCAR\x1b@\x07 INTERFONE");
        QGuiApplication::clipboard()->setText(colado);
        f.DBEdit11->setFocus();
        QTest::keyClick(f.DBEdit11, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.DBEdit11->text(), colado);
        // An item with a pasted add-on.
        CodigoPorTeclas(f, "301");
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QString("SEM\x1b@\x07 GELO"));
        QTest::keyClick(f.Edit44, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.Edit44, Qt::Key_Return);
        QTest::mouseClick(f.SpeedButton13, Qt::LeftButton);  // "Incluir"
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);  // kitchen
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);  // note
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select obs from deliped"), QStringList{"TOCAR@ INTERFONE"});
        QCOMPARE(Linhas("select produto from acompmesa"), QStringList{"SEM@ GELO"});
        QVERIFY2(SemControle(cap.Lines()), qPrintable(cap.Lines().join('\n')));
        for (const QString& l : {QString("TOCAR@ INTERFONE"), QString(" +SEM@ GELO"), QString("  PERTO@ DA PRACA")})
            QVERIFY2(cap.Lines().contains(l), qPrintable(l + "\n" + cap.Lines().join('\n')));
        f.hide();
    }

    // A customer stored in small letters (an imported one) is not rewritten by
    // opening the order and printing it; what the operator types comes in capitals.
    void clienteComoGravado()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, REF) "
                       "values (GEN_ID(CLIENTE,1), 9876, 'Ana Importada', 'apto 12', 'perto da padaria')");
        const qint64 p = CriaPedido(*Logon);
        Logon->Executa("update deliped set mesa = '009876', nome = 'Ana Importada', obs = 'sem cebola' where id = ?",
                       {p});
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(Abre(f, p));
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("Ana Importada"));
        f.SpeedButton5->click();
        QCOMPARE(Le("select status from deliped").toString(), QStringLiteral("MONTANDO"));
        f.DBEdit4->setFocus();
        QTest::keyClicks(f.DBEdit4, "centro");
        f.SpeedButton8->click();
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select nome, endereco, cendereco, ref from clientes where codigo = 9876"),
                 QStringList{"Ana Importada|apto 12|CENTRO|perto da padaria"});
        QCOMPARE(Linhas("select nome, obs from deliped"), QStringList{"Ana Importada|sem cebola"});
    }

    // The page: stages, "not found", deletion under the supervisor, the clean-up.
    void pagina()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const qint64 a = CriaPedido(*Logon);
        const qint64 b = CriaPedido(*Logon);
        Logon->Executa("update deliped set status = 'MONTANDO' where id = ?", {a});
        Logon->Executa("update deliped set status = '' where id = ?", {b});
        LancaItemDelivery(ItemDe(a, "000301", "REFRI", "1", "5"), *Logon);
        PaginaDelivery pg;
        pg.Reseleciona();
        QCOMPARE(pg.DBGrid6->item(0, 0)->text(), QString::number(b));  // newest first
        QCOMPARE(pg.DBGrid6->item(0, 2)->text(), QString());
        QCOMPARE(pg.DBGrid6->item(1, 2)->background().color(), QColor(255, 132, 132));
        {
            Dialogs::Script script;
            script.Type(QString("999"));
            pg.SpeedButton35Click();
            QCOMPARE(script.Notices(), QStringList{" Pedido não Localizado..  "});
        }
        {
            // Refused by the supervisor dialog: nothing happens, nothing is shown.
            Dialogs::Script script;
            Modal::Override m([](QDialog& d) { return int(d.result()); });
            pg.SpeedButton42Click();
            QCOMPARE(script.Texts(), QStringList{});
            QCOMPARE(Le("select count(*) from deliped").toInt(), 2);
        }
        QVERIFY(LimpaDelivery(*Logon) == 2);
        pg.Reseleciona();
        QCOMPARE(pg.DBGrid6->rowCount(), 0);
    }

    // Fees and deliverers registered on another terminal, or on the delivery page's
    // own register windows, while the service screen is open reach the order
    // window's lists at each opening, not only the first.
    void listasDeOutroTerminal()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        TFormBalcao balcao;
        QVERIFY(balcao.Delivery);
        std::unique_ptr<TLogon> outro = fx.OutroTerminal();
        Dialogs::Script script;
        QStringList vistos;
        Modal::Override m([&](QDialog& d) {
            if (auto* t = qobject_cast<TFormTaxaEnt*>(&d)) {
                t->SpeedButton1Click();
                t->Edit1->setText("VILA");
                t->Edit2->setText("3");
                t->BitBtn1Click();
                t->reject();
                return t->result();
            }
            if (auto* e = qobject_cast<TFormEntregador*>(&d)) {
                e->SpeedButton1->click();
                e->Edit2->setText("CARRO");
                e->SpeedButton8->click();
                e->reject();
                return e->result();
            }
            auto* f = qobject_cast<TFormCadPedDeli*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            QStringList taxas, entregadores;
            for (int i = 0; i < f->DBLookupComboBox2->count(); ++i)
                taxas << f->DBLookupComboBox2->itemText(i);
            for (int i = 0; i < f->DBLookupComboBox1->count(); ++i)
                entregadores << f->DBLookupComboBox1->itemText(i);
            vistos << taxas.join(',') + '|' + entregadores.join(',');
            f->reject();
            return f->result();
        });
        balcao.Delivery->SpeedButton39->click();
        // The seed wrote its ids by hand: the generators go past them.
        outro->Valor("select gen_id(DELICAD, 10) + gen_id(ENTREGA, 10) from RDB$DATABASE");
        outro->Executa("insert into ENTREGA (ID, BAIRRO, TAXA) values (gen_id(ENTREGA, 1), 'AREIAL', 7.5)");
        outro->Executa("insert into DELICAD (ID, CODIGO, NOME) values (gen_id(DELICAD, 1), 4, 'BIKE')");
        balcao.Delivery->SpeedButton39->click();
        balcao.Delivery->SpeedButton39->click();
        balcao.Delivery->SpeedButton38->click();
        balcao.Delivery->SpeedButton37->click();
        balcao.Delivery->SpeedButton39->click();
        balcao.Delivery->SpeedButton39->click();
        QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join('|')));
        const QString ambos = "AREIAL  7,50,CENTRO  5,00|BIKE,MOTOBOY";
        const QString todos = "AREIAL  7,50,CENTRO  5,00,VILA  3,00|BIKE,CARRO,MOTOBOY";
        QCOMPARE(vistos, (QStringList{"CENTRO  5,00|MOTOBOY", ambos, ambos, todos, todos}));
    }
};

KESTROM_DB_TEST(TestCadPedDeli)
#include "TestCadPedDeli.moc"
