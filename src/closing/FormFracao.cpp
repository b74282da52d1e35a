/*
 * Builds a fractional pizza from up to four flavour codes. Each field is resolved against produtos
 * when left, its name shown beside it, and Memo1 previews what MontaFracao makes of the codes and
 * names. The "..." buttons open the product lookup and read the shared CodigoEscolhido it leaves.
 * Confirming puts the combined code and description into the shared CodigoEscolhido and
 * DescricaoEscolhida; any reject clears both.
 */
#include "closing/FormFracao.h"

#include "foundation/FormLcPro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/Shared.h"
#include "foundation/TelaProdutos.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormFracao::TFormFracao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Venda de Pizza Fracionada"));
    resize(560, 260);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TelaProdutos::Titulo(QStringLiteral("Venda de Pizza Fracionada"), this));

    auto* grade = new QGridLayout;
    QList<QToolButton*> botoes;
    // campos_, nomes_ and botoes are filled in step, so one index n names a row in SaiCampo and
    // Pesquisa.
    for (int n = 0; n < 4; ++n) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(kTamanhoCodigoFracao);
        auto* b = new QToolButton(this);
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        auto* l = new QLabel(QStringLiteral("Nome Produto"), this);
        grade->addWidget(new QLabel(QStringLiteral("%1º Sabor").arg(n + 1), this), n, 0);
        grade->addWidget(e, n, 1);
        grade->addWidget(b, n, 2);
        grade->addWidget(l, n, 3);
        campos_ << e;
        nomes_ << l;
        botoes << b;
        // The filter gives Enter its meaning and resolves the code when the field is left.
        e->installEventFilter(this);
        // Codes are typed in capitals.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                // The cursor is put back so that turning to capitals doesn't move it to the end.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
        connect(b, &QToolButton::clicked, this, [this, n] { Pesquisa(n); });
    }
    grade->setColumnStretch(3, 1);
    lay->addLayout(grade);
    Edit1 = campos_[0], Edit2 = campos_[1], Edit3 = campos_[2], Edit4 = campos_[3];
    Label3 = nomes_[0], Label5 = nomes_[1], Label7 = nomes_[2], Label9 = nomes_[3];
    SpeedButton26 = botoes[0], SpeedButton1 = botoes[1], SpeedButton2 = botoes[2], SpeedButton3 = botoes[3];

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setMaximumHeight(60);
    lay->addWidget(Memo1);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar/Confirmar"), this);
    // Not auto-default, so Enter in a field moves on instead of confirming; the filter handles
    // Enter.
    BitBtn1->setAutoDefault(false);
    lay->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFracao::BitBtn1Click);
    BitBtn1->installEventFilter(this);
    Edit1->setFocus();
}

void TFormFracao::Edit1Exit() { SaiCampo(0); }
void TFormFracao::Edit2Exit() { SaiCampo(1); }
void TFormFracao::Edit3Exit() { SaiCampo(2); }
void TFormFracao::Edit4Exit() { SaiCampo(3); }
void TFormFracao::SpeedButton26Click() { Pesquisa(0); }
void TFormFracao::SpeedButton1Click() { Pesquisa(1); }
void TFormFracao::SpeedButton2Click() { Pesquisa(2); }
void TFormFracao::SpeedButton3Click() { Pesquisa(3); }

QStringList TFormFracao::Codigos() const
{
    QStringList l;
    for (const QLineEdit* e : campos_)
        l << e->text();
    return l;
}

QStringList TFormFracao::Nomes() const
{
    QStringList l;
    for (const QLabel* n : nomes_)
        l << n->text();
    return l;
}

void TFormFracao::SaiCampo(int n)
{
    QLineEdit* e = campos_[n];
    // An empty field is not looked up and its name label stays as it is.
    if (e->text().trimmed().isEmpty())
        return;
    e->setText(ProdutoCodigo::SeisDigitos(e->text()));
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                         QStringLiteral("select codigo,nome from produtos where codigo = ?"),
                                         {e->text()}, QStringLiteral("open"));
        // An unknown code empties the field; a SQL error is shown and the preview still refreshes.
        if (q.next())
            nomes_[n]->setText(q.value(1).toString());
        else
            e->clear();
    } catch (const SqlError& err) {
        Dialogs::Error(err.Text());
    }
    // The preview is refreshed after every non-empty exit.
    SpeedButton4Click();
}

void TFormFracao::Pesquisa(int n)
{
    DescricaoEscolhida.clear();
    // Cleared first, so a lookup closed without a choice leaves the field empty.
    campos_[n]->clear();
    {
        // The scope ends the lookup window before its choice is read.
        TFormLcPro lc(this);
        Modal::Run(lc);
    }
    campos_[n]->setText(CodigoEscolhido);
    nomes_[n]->clear();
    if (CodigoEscolhido.isEmpty()) {
        campos_[n]->setFocus();
        return;
    }
    // The chosen code is resolved at once, as leaving the field would.
    SaiCampo(n);
    // Focus goes to the next field; from the fourth (n = 3) it stays there.
    campos_[std::min(n + 1, 3)]->setFocus();
}

void TFormFracao::SpeedButton4Click()
{
    const Fracao f = MontaFracao(Codigos(), Nomes());
    Memo1->setPlainText(f.linha);
}

void TFormFracao::BitBtn1Click()
{
    // Confirming from a field runs that field's exit first.
    const int focado = int(campos_.indexOf(qobject_cast<QLineEdit*>(focusWidget())));
    if (focado >= 0)
        SaiCampo(focado);
    const Fracao f = MontaFracao(Codigos(), Nomes());
    // A combined code too long is refused and the dialog stays open for shorter codes.
    if (f.codigo.size() > kTamanhoCodigoFracao) {
        Dialogs::Notice(QStringLiteral("Código das frações muito longo (%1 caracteres, máximo %2).\n"
                                       "Use códigos menores para os sabores.")
                            .arg(f.codigo.size())
                            .arg(kTamanhoCodigoFracao));
        return;
    }
    // The fields are shown without zeros only after f was built from their padded codes.
    for (QLineEdit* e : campos_)
        e->setText(ProdutoCodigo::SemZeros(e->text()));
    // CodigoEscolhido is overwritten only when MontaFracao counted at least one flavour.
    if (f.sabores > 0)
        CodigoEscolhido = f.codigo;
    Memo1->setPlainText(f.linha);
    DescricaoEscolhida = DescricaoFracao(f);
    accept();
}

void TFormFracao::reject()
{
    // Closing without confirming is a cancel: the opener finds no fraction.
    CodigoEscolhido.clear();
    DescricaoEscolhida.clear();
    QDialog::reject();
}

bool TFormFracao::eventFilter(QObject* obj, QEvent* ev)
{
    // A watched object that is no QLineEdit casts to null and gives -1.
    const int n = int(campos_.indexOf(qobject_cast<QLineEdit*>(obj)));
    // Enter is consumed: on a field it moves focus to the next child, on the button it confirms.
    if (TelaProdutos::TeclaEnter(ev) && (n >= 0 || obj == BitBtn1)) {
        if (obj == BitBtn1)
            BitBtn1Click();
        else
            focusNextChild();
        return true;
    }
    // Leaving a field resolves its code; the event still goes on to QDialog.
    if (n >= 0 && TelaProdutos::Saiu(ev))
        SaiCampo(n);
    return QDialog::eventFilter(obj, ev);
}
