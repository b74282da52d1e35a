#include "closing/FormMudaMesa.h"

#include "closing/Campos.h"
#include "closing/ItensComanda.h"
#include "foundation/Cadastro.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "closing/Mesas.h"
#include "platform/Relogio.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFormMudaMesa::kNaoLocalizadaOrigem = QStringLiteral("|     Não não localizada...     |");
const QString TFormMudaMesa::kNaoLocalizada = QStringLiteral("|     Não localizada...     |");
const QString TFormMudaMesa::kNomesIguais = QStringLiteral("|  Mesa de Origem e Destinos com noms iguais    |");
const QString TFormMudaMesa::kDestinoEmBranco = QStringLiteral("|     Informe a Mesa destino...     |");

TFormMudaMesa::TFormMudaMesa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(": Troca de Mesa :"));
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Troca de mesa / Transfere todos os itens"), this);
    lay->addWidget(Label1);
    auto* form = new QFormLayout;
    const auto campo = [&](const QString& legenda) {
        auto* e = new QLineEdit(this);
        Maiusculas(e);
        form->addRow(legenda, e);
        return e;
    };
    Edit1 = campo(QStringLiteral("Mesa/comanda 1"));
    Edit4 = campo(QStringLiteral("Mesa/comanda 2"));
    Edit5 = campo(QStringLiteral("Mesa/comanda 3"));
    Edit6 = campo(QStringLiteral("Mesa/comanda 4"));
    Edit7 = campo(QStringLiteral("Mesa/comanda 5"));
    Edit2 = campo(QStringLiteral("Mesa destino"));
    Edit3 = campo(QStringLiteral("Motivo"));
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    const QList<QWidget*> ordem{Edit1, Edit4, Edit5, Edit6, Edit7, Edit2, Edit3, BitBtn1};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        EnterMoveFoco(ordem[i], ordem[i + 1]);
    // The first source comes preset, and each table is shown as stored ("000030"):
    // a table typed over one replaces it.
    for (QLineEdit* e : {Edit1, Edit4, Edit5, Edit6, Edit7, Edit2})
        SelecionaAoEntrar(e);
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    for (QLineEdit* e : {Edit4, Edit5, Edit6, Edit7})
        AoSair(e, this, [this, e] { Normaliza(e); });
    // The target's check waits while the reason is typed after it.
    confereDestino_ = SaidaAntesDoTexto(
        Edit2, Edit3, this, [this] { Normaliza(Edit2); }, [this] { Edit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMudaMesa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMudaMesa::BitBtn2Click);
}

QList<QLineEdit*> TFormMudaMesa::Origens() const { return {Edit1, Edit4, Edit5, Edit6, Edit7}; }

QStringList TFormMudaMesa::TextosOrigens() const
{
    QStringList r;
    for (QLineEdit* e : Origens())
        r << e->text();
    return r;
}

void TFormMudaMesa::Normaliza(QLineEdit* campo) { campo->setText(MesaDigitada(campo->text().toUpper())); }

// Loads the first source's units for the note; false (told when `avisa`) when it
// has no header.
bool TFormMudaMesa::CarregaOrigem(bool avisa)
{
    const QString mesa = Edit1->text();
    try {
        const auto unidades = UnidadesDaOrigem(mesa, *Logon);
        Origem = unidades.value_or(QList<UnidadeOrigem>());
        origemCarregada_ = mesa;
        if (!unidades && avisa)
            Dialogs::Notice(kNaoLocalizadaOrigem);
        return unidades.has_value();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
}

void TFormMudaMesa::Edit1Exit()
{
    Normaliza(Edit1);
    if (Edit1->text().isEmpty())
        return;
    if (!CarregaOrigem(true))
        Edit1->setFocus();
}

// The target has a header, or the user agrees to open it (remembered for the
// confirmation, which opens it with the move). Refusals are told here.
bool TFormMudaMesa::DestinoAceito(const QString& destino)
{
    if (destino.size() > kTamanhoNomeMesa) {
        Dialogs::Notice(kNomeMesaLongo);
        return false;
    }
    try {
        if (destino == abrirDestino_ || MesaTemCabecalho(destino, *Logon))
            return true;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    if (!Dialogs::Ask(QStringLiteral("Mesa não foi aberta, dejesa abrir?"), QStringLiteral("Aviso"), true)) {
        Dialogs::Notice(kNaoLocalizada);
        return false;
    }
    abrirDestino_ = destino;
    return true;
}

void TFormMudaMesa::Edit2Exit()
{
    Normaliza(Edit2);
    const QString destino = Edit2->text();
    // A blank target is only refused at confirmation: no header is opened without a name.
    if (destino.isEmpty())
        return;
    for (QLineEdit* e : Origens())
        if (MesaDigitada(e->text().toUpper()) == destino) {
            Dialogs::Notice(kNomesIguais);
            Edit2->setFocus();
            return;
        }
    // Departure: leaving the target for "Confirmar" or "Retornar" asks nothing: the
    // confirmation asks, "Retornar" opens nothing, and a question raised under a
    // click on either button would swallow the click.
    if (confirmando_ || BitBtn1->hasFocus() || BitBtn2->hasFocus())
        return;
    if (!DestinoAceito(destino))
        Edit2->setFocus();
}

void TFormMudaMesa::BitBtn1Click()
{
    // The target's check that waited for the reason, as leaving the target runs it
    // (its question comes below, once).
    confirmando_ = true;
    confereDestino_();
    confirmando_ = false;
    BitBtn1->setEnabled(false);
    for (QLineEdit* e : Origens())
        Normaliza(e);
    Normaliza(Edit2);
    const QString destino = Edit2->text();
    const QStringList origens = TextosOrigens();
    // Refusals the user can correct leave "Confirmar" usable again.
    const auto corrige = [this](const QString& aviso) {
        Dialogs::Notice(aviso);
        BitBtn1->setEnabled(true);
        Edit2->setFocus();
    };
    if (destino.isEmpty())
        return corrige(kDestinoEmBranco);
    for (const QString& o : origens)
        if (o.trimmed() == destino)
            return corrige(kNomesIguais);
    if (destino.size() > kTamanhoNomeMesa)
        return corrige(kNomeMesaLongo);
    if (origemCarregada_ != Edit1->text())
        CarregaOrigem(false);
    if (!DestinoAceito(destino))
        return;
    ResultadoTroca r;
    try {
        // Departure: a target agreed to is opened with the move, not when it was
        // agreed to, so "Retornar" leaves no empty table behind.
        const auto abre = destino == abrirDestino_ ? std::optional(Relogio::Agora()) : std::nullopt;
        r = TrocaMesa(origens, destino, *Logon, abre);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn1->setEnabled(true);
        return;
    }
    switch (r.estado) {
    case Troca::Feita:
        break;
    case Troca::DestinoEmBranco:
        return corrige(kDestinoEmBranco);
    case Troca::DestinoIgualOrigem:
        return corrige(kNomesIguais);
    case Troca::DestinoNaoAberto:
        return corrige(kNaoLocalizada);
    case Troca::Conflito:
        return corrige(Cadastro::kGravadoAoMesmoTempo);
    }
    Trocada = true;
    if (Dialogs::Ask(QStringLiteral("Deseja imprimir comprovante ?"), QStringLiteral("Confirme"), false)) {
        ImpTexto nota;
        IniciaTexto(nota);
        QList<QVariant> garcons;
        for (const UnidadeOrigem& u : Origem)
            garcons << u.vend;
        const QString garcom = NomesGarcons(garcons, *Logon);
        for (const QString& linha : NotaTroca(origens, destino, Edit3->text(), Origem, garcom))
            nota.Add(linha);
        DirecionaImpressao(nota, Impressora::Pagamento);
    }
    accept();
}

void TFormMudaMesa::BitBtn2Click() { reject(); }
