// An item left half typed on either page, then a command that opens its window
// from the item fields: once the window is closed the entry is back at its
// presets and the next launch books what is typed next ("3" left in "Quant." and
// "12" typed once made 312). The product lookup left by Escape changes nothing;
// every page's Alt letters each reach one target.
#include "foundation/FormLcPro.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/BalcaoFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Runs a command as the user does: "F9", "Shift+3", "Alt+T C" (a menu and its
// entry), "Linha" (a click on the counter's first item), or a button's name
// (a click on it).
void Comando(TFormBalcao& f, const QString& comando)
{
    // Only these four function keys are sent by name. Any other part is read by its prefix or its
    // length below, so a key missing from this table would be looked up as a button name.
    static const QHash<QString, Qt::Key> teclas{{"F4", Qt::Key_F4}, {"F5", Qt::Key_F5}, {"F6", Qt::Key_F6},
                                                {"F9", Qt::Key_F9}};
    // Each space-separated part is one user action. "Alt+T C" is two keystrokes: Alt+T opens the
    // menu, then C picks its entry. Empty parts from doubled spaces are skipped.
    for (const QString& parte : comando.split(u' ', Qt::SkipEmptyParts)) {
        // The target is looked up again for each part because the previous part may have opened a
        // menu or moved focus. With nothing focused, the keys go to the form itself.
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        if (teclas.contains(parte)) {
            QTest::keyClick(foco, teclas.value(parte));
        } else if (parte.startsWith("Shift+")) {
            // The digit after "Shift+" is added to Qt::Key_0, so "Shift+3" becomes Key_0 + 3 =
            // Key_3, sent with Shift held.
            QTest::keyClick(foco, Qt::Key(Qt::Key_0 + parte.mid(6).toInt()), Qt::ShiftModifier);
        } else if (parte.startsWith("Alt+")) {
            // Only the character right after "Alt+" is used. Qt letter keys share the code of the
            // uppercase character, so "Alt+T" sends Key_T with Alt.
            QTest::keyClick(foco, Qt::Key(parte.at(4).unicode()), Qt::AltModifier);
        } else if (parte.size() == 1) {  // an entry of the menu just opened
            // A one-character part must follow a part that popped up a menu. The letter goes to
            // that menu so it picks the entry with that mnemonic, and the check reports the whole
            // command when no menu is up.
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, qPrintable(comando));
            QTest::keyClick(menu, Qt::Key(parte.at(0).unicode()));
        } else if (parte == "Linha") {
            // The cell at row 0, column 0 is clicked at its centre. The click is sent to the
            // viewport because that is where the visual rect is measured.
            const QRect r = f.DBGrid1->visualItemRect(f.DBGrid1->item(0, 0));
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            // Any other part is taken as an object name and searched among all the form's
            // descendants. A name that matches no button fails with that name.
            auto* b = f.findChild<QAbstractButton*>(parte);
            QVERIFY2(b, qPrintable(parte));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Events are flushed after each part, so a menu or window opened by this part is in place
        // before the next part looks for it.
        QCoreApplication::processEvents();
    }
}

// Period 7, waiter 7, table 000005 open, PICANHA 000012 (20,00, kitchen 1) and
// CHOPP 000014 (8,50, no kitchen); logged in with the right to pay and pre-bill.
void Semeia()
{
    SemeiaComanda();
    // CHOPP is the product whose booking the tests check after a command, added next to the data
    // SemeiaComanda provides.
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000014', 'CHOPP', 8.5, '0', 6)");
    Entra("ANA", 32, "N");
}

// Every command without the supervisor (the screen read its own options as it opened).
constexpr int kSemSupervisor = 1 | 2 | 4 | 8 | 16 | 256;

}  // namespace

// Each test builds its own database fixture and form, and replaces modal windows with a handler
// that records or answers them, so no real window waits for the user.
class TestItemAposComando : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function and every data row, so each case starts from a
    // fresh test screen.
    void init() { TelaDeTeste(); }

    void comandasPage_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("janela");  // the window the command opened; empty: none
        // F4 is expected to open no modal window on this page, so its row compares against an
        // empty list.
        QTest::newRow("F4 kitchen") << "F4" << "";
        QTest::newRow("F5 pre-bill") << "F5" << "TFormFecSimples";
        QTest::newRow("F9, Escape out of Recebimentos") << "F9" << "TFormRecDin";
        QTest::newRow("Shift+3 delete comanda") << "Shift+3" << "TFormExcCom";
        QTest::newRow("Shift+4 transfer") << "Shift+4" << "TFormMudMes";
        QTest::newRow("Shift+5 reopen") << "Shift+5" << "TFormReabrirCom";
        QTest::newRow("Shift+6 people") << "Shift+6" << "TFormCliMesa";
        QTest::newRow("Shift+7 advance") << "Shift+7" << "TFormPagaantes";
        QTest::newRow("Troca de Mesa") << "SpeedButton24" << "TFormMudaMesa";
        QTest::newRow("Excluir Item") << "SpeedButton21" << "TFormExcItemCom";
        QTest::newRow("menu Pre Conta de fechamento") << "Alt+T C" << "TFormFechasim";
        QTest::newRow("menu Reserva de Mesa") << "Alt+R R" << "TFormReserva";
    }
    void comandasPage()
    {
        QFETCH(QString, comando);
        QFETCH(QString, janela);
        DB_FIXTURE(fx);
        Semeia();
        Dialogs::Script s;
        PrintCapture cap;
        QStringList abertas;
        // Every modal window the command opens is recorded by class name and closed as rejected.
        // The test then sees which window it was and goes on as if the user backed out.
        Modal::Override o([&](QDialog& d) {
            abertas << d.metaObject()->className();
            return int(QDialog::Rejected);  // as Escape leaves it
        });
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        // The comandas page is selected and the timer's handler is called directly rather than
        // waiting for it to fire.
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        // Options are set only after the screen opened. kSemSupervisor is 1+2+4+8+16+256 = 287.
        OpcoesSCC4 = kSemSupervisor;
        f.Edit1->setFocus();
        // Table 5, two Returns, product 12 and then 3 in the quantity with no final Return. This
        // leaves the item half typed with focus in the quantity field; the checks show the code
        // padded to 000012, kitchen 1 and the name PICANHA.
        Teclas("5 Return Return 12 Return 3");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit6->text(), f.Label9->text()}),
                 (QStringList{"000012", "3", "1", "PICANHA"}));

        // After the command the fields must be back at their presets whether or not a window
        // opened: empty code and price, quantity 1, kitchen 0, the prompt label, and focus on the
        // table field.
        Comando(f, comando);
        QCOMPARE(abertas, janela.isEmpty() ? QStringList() : QStringList{janela});
        QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit5->text(), f.Edit6->text(), f.Label9->text()}),
                 (QStringList{"", "1", "", "0", TFormBalcao::kDigiteZero}));
        QCOMPARE(QApplication::focusWidget(), f.Edit1);

        // Selecting the table field's text lets the typed 5 replace what is there instead of being
        // appended to it.
        f.Edit1->selectAll();
        Teclas("5 Return Return 14 Return 2 F2");
        // The table must end with a single row: quantity 2 of CHOPP at 8.5 with kitchen 0. A
        // leftover "3" would have shown as 32, and a leaked PICANHA as a second row.
        QCOMPARE(ItensMesa(), QStringList{"000005|2|000014|CHOPP|0|8.5|7"});
        f.close();
    }

    void balcaoPage_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("itens");  // left in the sale by the command
        // A click on the first line before F5 is the only case expecting the booked item gone, 0
        // left.
        QTest::newRow("F5 on a line clicked") << "Linha F5" << 0;
        QTest::newRow("F5 with no line selected") << "F5" << 1;
        QTest::newRow("F9, Retornar") << "F9 BitBtn4" << 1;
        QTest::newRow("menu Pre Conta de fechamento") << "Alt+T C" << 1;
    }
    void balcaoPage()
    {
        QFETCH(QString, comando);
        QFETCH(int, itens);
        DB_FIXTURE(fx);
        Semeia();
        // The yes answer feeds the deletion question that F5 asks when a line has been selected.
        Dialogs::Script s;
        s.Answer(true);  // "Deseja Excluir Este Registro ?"
        PrintCapture cap;
        // Every modal window is rejected, the same as pressing Escape.
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        OpcoesSCC4 = kSemSupervisor;
        // Product 12 followed by four Returns books one complete item on the counter, as the count
        // of one confirms.
        Teclas("12 Return Return Return Return");
        QCOMPARE(f.TabMesa.itens.size(), 1);
        // Clearing the current cell leaves no line selected, so only a command's "Linha" part
        // selects one.
        f.DBGrid1->setCurrentCell(-1, -1);
        // PICANHA is typed with quantity 3 and no Return after it, so focus stays in the counter's
        // quantity field.
        Teclas("12 Return Return 3");
        QCOMPARE(QApplication::focusWidget(), f.Edit17);

        Comando(f, comando);
        QCOMPARE(f.TabMesa.itens.size(), itens);
        // The counter fields must be back at their presets: empty code and price, quantity 1,
        // kitchen 0 and the prompt label.
        QCOMPARE((QStringList{f.Edit16->text(), f.Edit17->text(), f.Edit26->text(), f.Edit18->text(),
                              f.Label32->text()}),
                 (QStringList{"", "1", "0", "", TFormBalcao::kDigiteZero}));
        QCOMPARE(QApplication::focusWidget(), f.Edit16);

        // Product 14 booked with F4 and no quantity typed must take quantity 1 and CHOPP's own
        // price of 8,50. A leftover 3 would show up in these checks.
        Teclas("14 F4");
        QCOMPARE(f.TabMesa.itens.size(), itens + 1);
        QCOMPARE(f.TabMesa.itens.last().NomeP, QString("CHOPP"));
        QCOMPARE(f.TabMesa.itens.last().Quant.FormatTrim(), QString("1"));
        QCOMPARE(f.TabMesa.itens.last().Valor.Format(2), QString("8,50"));
        f.close();
    }

    // PICANHA x 3 half typed, then the product lookup (its first row CHOPP) left by
    // Escape: the item stays whole and is what the next launch books.
    void lookupLeftByEscapeChangesNothing_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::newRow("comandas, Shift+1") << 0;
        QTest::newRow("Balcão, F6") << 1;
    }
    void lookupLeftByEscapeChangesNothing()
    {
        QFETCH(int, pagina);
        DB_FIXTURE(fx);
        Semeia();
        Dialogs::Script s;
        PrintCapture cap;
        // Counts how often the product lookup opened. Any other window is rejected without being
        // shown.
        int buscas = 0;
        Modal::Override o([&](QDialog& d) {
            auto* lc = qobject_cast<TFormLcPro*>(&d);
            if (!lc)
                return int(QDialog::Rejected);
            ++buscas;
            // The lookup is shown so the Escape key reaches a visible widget.
            d.show();
            // QCOMPARE returns from the enclosing function when it fails, which cannot compile
            // inside a lambda returning int. It is therefore wrapped in a void lambda that is
            // called at once.
            [&] { QCOMPARE(lc->CodigoAtual(), QString("000014")); }();
            // Escape goes to the lookup's edit field. The handler returns whatever result that
            // leaves on the dialog, so the form gets the outcome the lookup itself produced.
            QTest::keyClick(lc->Edit1, Qt::Key_Escape);
            return d.result();
        });
        TFormBalcao f;
        if (pagina == 0) {
            QVERIFY(AtivaJanela(f));
            f.PageControl1->setCurrentIndex(0);
            f.Timer1Timer();
            f.Edit1->setFocus();
            Teclas("5 Return Return 12 Return 3");
            // Shift+1 opens the lookup from the comandas page. Afterwards the half-typed item must
            // still show its code, quantity 3, price 20,00 and name.
            Comando(f, "Shift+1");
            QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit5->text(), f.Label9->text()}),
                     (QStringList{"000012", "3", "20,00", "PICANHA"}));
            Teclas("F2");
            // Booked with F2, the table holds three PICANHA at 20, not the lookup's first row
            // CHOPP.
            QCOMPARE(ItensMesa(), QStringList{"000005|3|000012|PICANHA|1|20|7"});
        } else {
            QVERIFY(AtivaBalcao(f));
            Teclas("12 Return Return 3");
            // F6 opens the lookup from the counter page, and F4 then books the item.
            Comando(f, "F6");
            QCOMPARE((QStringList{f.Edit16->text(), f.Edit17->text(), f.Edit18->text(), f.Label32->text()}),
                     (QStringList{"000012", "3", "20,00", "PICANHA"}));
            Teclas("F4");
            QCOMPARE(f.TabMesa.itens.size(), 1);
            QCOMPARE(f.TabMesa.itens[0].NomeP, QString("PICANHA"));
            QCOMPARE(f.TabMesa.itens[0].Quant.FormatTrim(), QString("3"));
            QCOMPARE(f.TabMesa.itens[0].Valor.Format(2), QString("20,00"));
        }
        // Exactly one lookup per case, and no notice shown along the way.
        QCOMPARE(buscas, 1);
        QCOMPARE(s.Notices(), QStringList());
        f.close();
    }

    // Each page's Alt letters: the page's tabs and buttons share none, and every
    // letter reaches one target; a page's button wins a letter that a menu of the
    // bar has too, and that menu is still reached from its neighbour by the arrows.
    void everyPagesMnemonicsReachOneTarget()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        // What a button does is not looked at here: each counts its clicks.
        QHash<QAbstractButton*, int> cliques;
        // Only buttons with an Alt letter are rewired. All their clicked connections are dropped
        // and replaced by a counter, so a key reaching a button is seen without running its
        // action.
        for (QAbstractButton* b : f.PageControl1->findChildren<QAbstractButton*>()) {
            if (QKeySequence::mnemonic(b->text()).isEmpty())
                continue;
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, &f, [&cliques, b] { ++cliques[b]; });
        }
        // Closes open popup menus one at a time until none remains. The form is made active again
        // if closing left another window active.
        const auto fechaMenu = [&f] {
            while (QWidget* p = QApplication::activePopupWidget())
                p->close();
            QCoreApplication::processEvents();
            if (QApplication::activeWindow() != &f)
                AtivaJanela(f);
        };
        struct Alvo {
            QString nome;
            QKeySequence tecla;
            bool daPagina;  // a tab or a button of the page (a menu is not)
            // Optional step run just before the key; only the second tab control's targets set it.
            std::function<void()> prepara;
            // Tells whether this target reacted to the key.
            std::function<bool()> agiu;
        };
        int antes2 = 0;  // the maps' tab before the key
        for (int p = 0; p < f.PageControl1->count(); ++p) {
            f.PageControl1->setCurrentIndex(p);
            QCoreApplication::processEvents();
            QList<Alvo> alvos;
            // Each visible top-level menu of the bar is a target. It counts as acting when its
            // popup is the active popup.
            for (QAction* a : f.MainMenu1->actions())
                if (a->isVisible() && a->menu())
                    alvos.append({a->text(), QKeySequence::mnemonic(a->text()), false, {},
                                  [a] { return QApplication::activePopupWidget() == a->menu(); }});
            // Every tab of PageControl1 except the current one is a target, since pressing the
            // current tab's letter changes nothing visible.
            for (int t = 0; t < f.PageControl1->count(); ++t)
                if (t != p)
                    alvos.append({f.PageControl1->tabText(t), QKeySequence::mnemonic(f.PageControl1->tabText(t)), true,
                                  {}, [&f, t] { return f.PageControl1->currentIndex() == t; }});
            // The second tab control is checked only on the page that contains it. Each of its
            // tabs is prepared by moving to tab 1 - t, so t = 1 starts from tab 0. It counts as
            // acting only when the index moved away from the recorded one to t.
            if (f.PageControl1->widget(p)->isAncestorOf(f.PageControl2))
                for (int t = 0; t < f.PageControl2->count(); ++t)
                    alvos.append({f.PageControl2->tabText(t), QKeySequence::mnemonic(f.PageControl2->tabText(t)), true,
                                  [&f, t] { f.PageControl2->setCurrentIndex(1 - t); },
                                  [&f, &antes2, t] { return antes2 != t && f.PageControl2->currentIndex() == t; }});
            QList<QAbstractButton*> botoes;
            // Buttons count only while visible and enabled on page p, because hidden or disabled
            // buttons cannot take a mnemonic.
            for (QAbstractButton* b : f.PageControl1->widget(p)->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled() && !QKeySequence::mnemonic(b->text()).isEmpty()) {
                    botoes << b;
                    alvos.append({b->text(), QKeySequence::mnemonic(b->text()), true, {},
                                  [&cliques, b] { return cliques.value(b) > 0; }});
                }
            if (p == 2)  // the delivery page has its doors
                QVERIFY(botoes.size() >= 6);

            // Targets are grouped by the first key of their mnemonic. The combined int is the map
            // key, so letters are visited in a fixed order.
            QMap<int, QStringList> porTecla;
            for (const Alvo& a : alvos)
                if (!a.tecla.isEmpty())
                    porTecla[a.tecla[0].toCombined()] << a.nome;
            for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it) {
                const QKeyCombination k = QKeyCombination::fromCombined(it.key());
                QStringList daPagina, menus;
                for (const Alvo& a : alvos)
                    if (!a.tecla.isEmpty() && a.tecla[0] == k)
                        (a.daPagina ? daPagina : menus) << a.nome;
                const QString onde = QString("page %1, %2: %3").arg(p).arg(QKeySequence(k).toString(), it->join(", "));
                // For each letter, at most one tab or button of the page may use it; with none of
                // those, exactly one menu must. Menus may share a letter with a page target, and
                // the page target then wins.
                QVERIFY2(daPagina.size() <= 1 && (!daPagina.isEmpty() || menus.size() == 1), qPrintable(onde));
                // The single target expected to act: the page's own if there is one, otherwise the
                // only menu.
                const QString esperado = daPagina.isEmpty() ? menus.first() : daPagina.first();

                // Each letter starts clean: popups closed, page p current, click counts zeroed,
                // this letter's preparations run, and PageControl2's index recorded just before
                // the key.
                fechaMenu();
                f.PageControl1->setCurrentIndex(p);
                cliques.clear();
                for (const Alvo& a : alvos)
                    if (a.prepara && a.tecla[0] == k)
                        a.prepara();
                QCoreApplication::processEvents();
                antes2 = f.PageControl2->currentIndex();
                QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
                QTest::keyClick(foco, k.key(), Qt::AltModifier);
                const auto agiram = [&] {
                    QStringList r;
                    for (const Alvo& a : alvos)
                        if (a.agiu())
                            r << a.nome;
                    return r;
                };
                // Waits and re-evaluates until something reacts, since a menu may pop up only
                // after further events. Then exactly the expected target, and nothing else, must
                // have acted.
                QTRY_VERIFY2(!agiram().isEmpty(), qPrintable(onde));
                QVERIFY2(agiram() == QStringList{esperado}, qPrintable(onde + " -> " + agiram().join(", ")));
                fechaMenu();

                // A menu whose letter the page's button took: the arrows reach it from its neighbour.
                if (!daPagina.isEmpty() && !menus.isEmpty()) {
                    // For a menu that lost its letter to the page: Alt with the first menu's
                    // letter opens the bar. Right then moves through the neighbours, at most once
                    // per menu, until the target's popup is active.
                    f.PageControl1->setCurrentIndex(p);
                    const QList<QAction*> topo = f.MainMenu1->actions();
                    QMenu* alvo = nullptr;
                    for (QAction* a : topo)
                        if (a->text() == menus.first())
                            alvo = a->menu();
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f,
                                    QKeySequence::mnemonic(topo.first()->text())[0].key(), Qt::AltModifier);
                    for (int n = 0; n < topo.size() && QApplication::activePopupWidget() != alvo; ++n)
                        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
                    QVERIFY2(QApplication::activePopupWidget() == alvo, qPrintable(onde));
                    fechaMenu();
                }
            }
        }
        f.close();
    }
};
KESTROM_DB_TEST(TestItemAposComando)

#include "TestItemAposComando.moc"
