/*
 * Gives each delivery report window its heading and the two output choices the report reads back.
 * AdicionaSaida must run before those choices count. Until then both radio groups are null, so
 * PaginaA4 answers false and EnviaTexto sends the text to the preview.
 */
#include "delivery/RelatorioDeliveryBase.h"

#include "delivery/RelatoriosDelivery.h"
#include "foundation/Cadastro.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TRelatorioDelivery::TRelatorioDelivery(const QString& caption, const QString& titulo, const QString& imprimir,
                                       const QString& retornar, QWidget* parent)
    : TRelatorioBase(caption, parent, imprimir, retornar)
{
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(0, Cadastro::Titulo(titulo, this));
}

void TRelatorioDelivery::AdicionaSaida()
{
    RadioGroup1 = new Cadastro::RadioGroup(
        QStringLiteral("Tipo Impressora"), {QStringLiteral("Impressora Bobina"), QStringLiteral("Impressora A4")}, 2,
        this);
    RadioGroup1->SetItemIndex(0);
    Campo(QString(), RadioGroup1);
    RadioGroup2 = new Cadastro::RadioGroup(QStringLiteral("Relatório"),
                                           {QStringLiteral("Visualizar"), QStringLiteral("Imprimir")}, 2, this);
    RadioGroup2->SetItemIndex(0);
    Campo(QString(), RadioGroup2);
}

bool TRelatorioDelivery::PaginaA4() const { return RadioGroup1 && RadioGroup1->ItemIndex() == 1; }

void TRelatorioDelivery::EnviaTexto(const ImpTexto& t) const
{
    EnviaRelatorioDelivery(t, RadioGroup2 && RadioGroup2->ItemIndex() == 1);
}

qint64 TRelatorioDelivery::CaixaEscolhido(const QComboBox* lista)
{
    // With no row chosen (currentIndex -1, as on an empty list) the answer is 0. Otherwise it is
    // the item data, which PreencheCaixas sets to the period number.
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toLongLong();
}
