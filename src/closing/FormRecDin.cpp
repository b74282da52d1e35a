#include "closing/FormRecDin.h"

#include "closing/Campos.h"
#include "foundation/CamposSenha.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kLarguraMesa = 10;       // CABMESA.MESA
constexpr int kLarguraJuntaMesa = 14;  // JuntaMesa's field

QString Normaliza(const QString& texto)
{
    const QString m = MesaDigitada(texto);
    return m.isEmpty() ? QStringLiteral("0") : m;
}
}  // namespace

ChavesComanda LeChavesComanda(const QString& mesa, TLogon& logon)
{
    ChavesComanda r;
    if (mesa.size() > kLarguraMesa)
        return r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("CabMesa"),
                                    QStringLiteral("select couver, taxa from cabmesa where mesa = ?"), {mesa},
                                    QStringLiteral("OPEN"));
    if (q.next()) {
        r.existe = true;
        r.couver = q.value(0).toString();
        r.taxa = q.value(1).toString();
    }
    return r;
}

int GravaChavesComanda(const QString& mesa, const QString& couver, const QString& taxa, TLogon& logon)
{
    if (mesa.isEmpty() || mesa.size() > kLarguraMesa)
        return 0;
    return logon.Executa(QStringLiteral("update cabmesa set taxa = ?, couver = ? where mesa = ?"),
                         {taxa.left(1), couver.left(1), mesa});
}

void AdicionaJuntaMesa(const QString& mesa)
{
    const QString m = mesa.left(kLarguraJuntaMesa);
    JuntaMesa.insert(std::upper_bound(JuntaMesa.begin(), JuntaMesa.end(), m), m);
}

TFormRecDin::TFormRecDin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Recebimentos"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit7 = new QLineEdit(this);
    Maiusculas(Edit7);
    Edit12 = new QLineEdit(this);
    Edit13 = new QLineEdit(this);
    // CABMESA.COUVER and TAXA hold one letter: the one typed replaces the one shown.
    for (QLineEdit* e : {Edit12, Edit13})
        UmaLetra(e);
    SelecionaAoEntrar(Edit7);
    form->addRow(QStringLiteral("Comanda/Mesa"), Edit7);
    form->addRow(QStringLiteral("Confirma Couver  S/N"), Edit12);
    form->addRow(QStringLiteral("Confirma Tx Serviço  S/N"), Edit13);
    lay->addLayout(form);

    auto* outras = new QGroupBox(QStringLiteral("Outras mesas juntas"), this);
    auto* fo = new QFormLayout(outras);
    QLineEdit** campos[6] = {&Edit16, &Edit17, &Edit18, &Edit19, &Edit20, &Edit21};
    for (int i = 0; i < 6; ++i) {
        *campos[i] = new QLineEdit(outras);
        mesas_[i] = *campos[i];
        fo->addRow(QStringLiteral("Mesa %1").arg(i + 2), mesas_[i]);
    }
    lay->addWidget(outras);
    outras->setVisible(false);

    BitBtn14 = new QPushButton(QStringLiteral("&Confirma"), this);
    lay->addWidget(BitBtn14);

    // Enter walks the questions in order, so the answers typed after the comanda's
    // Enter land in them: the comanda's switches are shown before its first
    // question takes the focus, and Enter on the last question confirms. Fixed
    // switches (disabled) are skipped to the button.
    AoEnter(Edit7, [this] {
        Edit7Exit();
        (Edit12->isEnabled() ? static_cast<QWidget*>(Edit12) : BitBtn14)->setFocus(Qt::TabFocusReason);
    });
    EnterMoveFoco(Edit12, Edit13);
    AoEnter(Edit13, [this] { BitBtn14Click(); });
    AoSair(Edit7, this, [this] { Edit7Exit(); });
    connect(BitBtn14, &QPushButton::clicked, this, &TFormRecDin::BitBtn14Click);
    FormCreate();
}

void TFormRecDin::FormCreate()
{
    for (QLineEdit* e : mesas_)
        e->clear();
    if (Edit7->text().trimmed().isEmpty())
        Edit7->setText(QStringLiteral("0"));
    const ChavesComanda c = LeChavesComanda(Edit7->text(), *Logon);
    Edit12->setText(c.couver);
    Edit13->setText(c.taxa);
    const bool fixos = TemAcesso(OpcoesSCC4, 32) == QStringLiteral("S");
    Edit12->setEnabled(!fixos);
    Edit13->setEnabled(!fixos);
}

void TFormRecDin::Edit7Exit()
{
    Edit7->setText(Normaliza(Edit7->text()));
    // Leaving the same comanda again keeps the answers given to its questions.
    if (Edit7->text() == mostrada_)
        return;
    mostrada_ = Edit7->text();
    const ChavesComanda c = LeChavesComanda(Edit7->text(), *Logon);
    if (c.existe) {
        Edit12->setText(c.couver);
        Edit13->setText(c.taxa);
    }
}

void TFormRecDin::BitBtn14Click()
{
    // The comanda as the field's exit step leaves it, also when the click came first.
    Edit7->setText(Normaliza(Edit7->text()));
    AdicionaJuntaMesa(Edit7->text());
    for (QLineEdit* e : mesas_)
        if (!e->text().trimmed().isEmpty())
            AdicionaJuntaMesa(e->text());
    GravaChavesComanda(Edit7->text(), Edit12->text(), Edit13->text(), *Logon);
    accept();
}
