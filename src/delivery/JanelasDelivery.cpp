#include "delivery/FormCadPedDeli.h"
#include "delivery/FormEntCom.h"
#include "delivery/FormEntregador.h"
#include "delivery/FormPCEDelivere.h"
#include "delivery/FormRecTexto.h"
#include "delivery/FormTaxaEnt.h"
#include "delivery/FormVenDiaDely.h"
#include "delivery/PedidoDelivery.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "service/PaginaDeliveryAcoes.h"

#include <QLabel>
#include <QPushButton>

void RegistraJanelasDelivery()
{
    Janelas::RegistraModal<TFormEntregador>(QStringLiteral("TFormEntregador"));
    Janelas::RegistraModal<TFormTaxaEnt>(QStringLiteral("TFormTaxaEnt"));
    Janelas::RegistraModal<TFormRecTexto>(QStringLiteral("TFormRecTexto"));
    Janelas::RegistraModal<TFormEntCom>(QStringLiteral("TFormEntCom"));
    Janelas::RegistraModal<TFormVenDiaDely>(QStringLiteral("TFormVenDiaDely"));
    // Rights bit 32 of the user, or of a supervisor asked for it.
    Janelas::Registra(QStringLiteral("TFormPCEDelivere"), AbrePrestacaoContasDelivery);
    // The picker: the opener names the confirm button's caption ("Selecione").
    Janelas::RegistraCom(QStringLiteral("TFormTaxaEnt"), [](QWidget* parent, const QStringList& campos) {
        TFormTaxaEnt f(parent);
        if (!campos.value(0).isEmpty())
            f.BitBtn1->setText(campos.value(0));
        Modal::Run(f);
    });
    // The order window: the order number, none for a new order.
    Janelas::Registra(QStringLiteral("TFormCadPedDeli"), [](QWidget* parent) {
        TFormCadPedDeli f(parent);
        Modal::Run(f);
    });
    Janelas::RegistraCom(QStringLiteral("TFormCadPedDeli"), [](QWidget* parent, const QStringList& campos) {
        TFormCadPedDeli f(parent);
        if (!campos.value(0).isEmpty())
            f.Label1->setText(campos.value(0));
        Modal::Run(f);
    });
    // The service screen's delivery page deletes orders through these.
    PaginaDeliveryAcoes::ExcluiPedido = [](qint64 pedido) {
        return ExcluiPedido(pedido, *Logon) ? QString() : MensagemPedidoSumiu(pedido);
    };
    PaginaDeliveryAcoes::LimpaPedidos = [] { return LimpaDelivery(*Logon); };
}
