#pragma once
#include <QString>
#include <functional>

// The delivery orders that the service screen's "| Delivery |" page deletes are
// kept by the delivery folder, which sits above service: delivery installs these
// when it registers its windows, and the page calls them. Unset, the page's
// delete buttons change nothing.
namespace PaginaDeliveryAcoes {

// Deletes an order with its items and kitchen rows; answers the notice to show
// when another terminal finalized or deleted it first (empty: deleted).
inline std::function<QString(qint64 pedido)> ExcluiPedido;
// Deletes every order; answers how many went.
inline std::function<int()> LimpaPedidos;

}  // namespace PaginaDeliveryAcoes
