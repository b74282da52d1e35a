#pragma once
#include "platform/Modal.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// The windows that menus, buttons and other windows open, by class name. Each
// subsystem registers the openers of its windows; an entry whose window has no
// opener stays out of the menu.
namespace Janelas {

using Abridor = std::function<void(QWidget* parent)>;

void Registra(const QString& classe, Abridor abre);
bool Existe(const QString& classe);
// Every registered class name (upper case), sorted: for the checks that open them all.
QStringList Registradas();
// Opens the window (modally, through its opener); false when none is registered.
bool Abre(const QString& classe, QWidget* parent = nullptr);

// Openers of windows that their opener fills before they are shown (the texts in
// the order the window names them, e.g. a code, a name and a price).
using AbridorCom = std::function<void(QWidget* parent, const QStringList& campos)>;
void RegistraCom(const QString& classe, AbridorCom abre);
// Opens the window with those texts; a window registered only by Registra opens
// without them. False when the window has no opener.
bool AbreCom(const QString& classe, QWidget* parent, const QStringList& campos);

// The usual opener: create the window on the parent, run it modally, free it.
template <class Form>
void RegistraModal(const QString& classe)
{
    Registra(classe, [](QWidget* parent) {
        Form f(parent);
        Modal::Run(f);
    });
}

// Registers every subsystem's windows (called once by the program and by tests).
void RegistraTodas();

}  // namespace Janelas

// One per subsystem folder, each in that folder's Janelas*.cpp.
void RegistraJanelasFoundation();
void RegistraJanelasService();
void RegistraJanelasClosing();
void RegistraJanelasDelivery();
void RegistraJanelasFinance();
void RegistraJanelasStockReports();
void RegistraJanelasAuditoria();  // the audit reports of stock_reports
