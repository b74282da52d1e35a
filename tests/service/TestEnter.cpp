// Enter on a focused button confirms in every window, as Space does; Enter in a
// field still moves on, and a button whose own Enter does something else keeps it.
#include "closing/FormExcItemCom.h"
#include "finance/FormSangria.h"
#include "foundation/Cadastro.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

struct Janela {
    std::unique_ptr<QDialog> dialogo;
    QLineEdit* ultimoCampo = nullptr;  // the field whose Enter reaches the button
    QAbstractButton* botao = nullptr;
};

bool Ativa(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

}  // namespace

class TestEnter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }

    // The windows whose Enter chain ends on their confirm button: the chain reaches
    // it, and Enter there clicks it once.
    void enterOnTheConfirmButton_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("Sangria e Reforço") << "sangria";
        QTest::newRow("Exclui Lançamento Comanda") << "exclui item";
        QTest::newRow("a tool button, no default button") << "ferramenta";
    }
    void enterOnTheConfirmButton()
    {
        QFETCH(QString, janela);
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        Janela j;
        if (janela == "sangria") {
            auto f = std::make_unique<TFormSangria>();
            j.ultimoCampo = f->Edit3;
            j.botao = f->BitBtn1;
            j.dialogo = std::move(f);
        } else if (janela == "exclui item") {
            auto f = std::make_unique<TFormExcItemCom>();
            j.ultimoCampo = f->Edit1;
            j.botao = f->BitBtn2;
            j.dialogo = std::move(f);
        } else {
            j.dialogo = std::make_unique<QDialog>();
            auto* lay = new QVBoxLayout(j.dialogo.get());
            j.ultimoCampo = new QLineEdit(j.dialogo.get());
            auto* b = new QToolButton(j.dialogo.get());
            b->setText("OK");
            b->setFocusPolicy(Qt::StrongFocus);
            lay->addWidget(j.ultimoCampo);
            lay->addWidget(b);
            Cadastro::EnterVai(j.ultimoCampo, b);
            j.botao = b;
        }
        Dialogs::Script s;
        Modal::Override m([](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(Ativa(*j.dialogo));
        QSignalSpy cliques(j.botao, &QAbstractButton::clicked);
        j.ultimoCampo->setFocus();
        QTest::keyClick(j.ultimoCampo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j.botao);
        QCOMPARE(cliques.count(), 0);  // Enter in the field only moved on
        QTest::keyClick(j.botao, Qt::Key_Return);
        QCOMPARE(cliques.count(), 1);
        if (j.botao->isVisible() && j.botao->hasFocus()) {
            QTest::keyClick(j.botao, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(cliques.count(), 2);
        }
    }

    // A button's own Enter handling wins; a key sent to a field of the window while
    // a button has the focus clicks nothing.
    void onlyWhatNobodyTook()
    {
        QDialog d;
        auto* lay = new QVBoxLayout(&d);
        auto* campo = new QLineEdit(&d);
        auto* a = new QPushButton("A", &d);
        auto* b = new QPushButton("B", &d);
        for (QPushButton* p : {a, b}) {
            p->setAutoDefault(false);
            lay->addWidget(p);
        }
        lay->addWidget(campo);
        Cadastro::EnterVai(a, campo);  // Enter on A moves to the field
        QVERIFY(Ativa(d));
        QSignalSpy cliquesA(a, &QAbstractButton::clicked), cliquesB(b, &QAbstractButton::clicked);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(cliquesA.count(), 0);
        QCOMPARE(QApplication::focusWidget(), campo);
        b->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(cliquesB.count(), 0);
        QTest::keyClick(b, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(cliquesB.count(), 0);
    }
};
KESTROM_DB_TEST(TestEnter)

#include "TestEnter.moc"
