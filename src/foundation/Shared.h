#pragma once
#include <QString>
#include <QStringList>

// Values that several subsystems read, under the system's own names. Set at
// start-up, at the login, when the service screen opens, or by a lookup dialog.

// Subsystem 1
inline QString NumTerminal = QStringLiteral("01");
inline QString NomeOperador;
inline QString OperadorMaster;          // "S" / "N" (or "C")
inline int AcessoOperador = 0;
inline int AcessoLiberado = 0;
inline QString MasterLiberado;
inline QString NomeLiberador;
inline QString UltimoLiberador;
inline QString CodigoEscolhido;
inline QString DescricaoEscolhida;
inline QString NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa, InscricaoEmpresa, FaxEmpresa;
inline QString PortaImpressora, TipoImpressora, PortaImpressora2, PortaImpressora3, OpcaoImpressora;
inline QString CodImpNormal, CodImpCondensado;
inline QString CalendarioAberto;        // "S" while the calendar window is open

// Subsystem 2
inline int CaixaAtual = 0;
inline QString DataCaixaAtual;
inline int OpcoesSCC5 = 0;
inline int OpcoesSCC4 = 0;
inline int LarguraProdutos = 0;

// Subsystem 3
inline QString SenhaVenda, MesaVenda, VendaBalcao, ClienteVenda, NomeClienteVenda;
// The tables paid together (field Mesa, 14 characters), kept in ascending order:
// emptied by the pay and pre-bill commands, filled by TFormRecDin, printed on the receipt.
inline QStringList JuntaMesa;

// Subsystem 4
inline QString EntregadorEscolhido;
