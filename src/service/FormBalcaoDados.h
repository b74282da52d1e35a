#pragma once
#include <QList>
#include <QString>
#include <optional>

// What the service screen reads and writes besides the tables module (Mesas.h):
// its option words, the payment forms, the product groups of the touch pages,
// the open cash period with its date, reservations and the table's customer.
namespace Balcao {

// The option words SCC5 and SCC4 of the one EMPRESA row (0 when there is none).
struct Opcoes {
    int scc5 = 0;
    int scc4 = 0;
};
Opcoes LeOpcoes();

// A payment form of the counter sale: CD, the first 19 characters of NOME, the
// first character of BX.
struct FormaRecebe {
    int cod = 0;
    QString tipo;
    double valor = 0;
    QString bx;
};
QList<FormaRecebe> LeFormasRecebe();

// The product groups that get a touch button, in code order. A group whose ATIVO
// was never set counts as active, as the group register shows it.
struct Grupo {
    int codigo = 0;
    QString nome;
};
QList<Grupo> LeGrupos();

// The open cash period as the database holds it now, and its date "dd/mm/yy"
// (empty when closed or without its CONTDATA row).
struct Caixa {
    int numero = 0;
    QString data;
};
Caixa LeCaixa();

// Reservations of a table name.
bool TemReserva(const QString& mesa);
void ApagaReservas(const QString& mesa);

// Open tables stored without a name (the map's build clears them first).
void ApagaMesasSemNome();

// The header of a table as the item fields check it: nullopt when there is none.
struct CabecalhoMesa {
    bool preConta = false;  // STATUS 1
    QString vendedor;       // VENDEDOR, empty when none
};
std::optional<CabecalhoMesa> LeCabecalho(const QString& mesa);

// True when the table has its CABMESA row.
bool MesaAberta(const QString& mesa);
// The customer's CODIGO when a customer of that code exists.
std::optional<int> ClienteExistente(const QString& codigo);
// Links the customer to the open table; the rows touched (0 when the code is no
// whole number or the table is not open).
int VinculaCliente(const QString& mesa, const QString& codigo);

}  // namespace Balcao
