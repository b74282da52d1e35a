#pragma once
#include "platform/Modal.h"

#include <QString>
#include <QWidget>
#include <functional>

// The windows that menus, buttons and other windows open, by class name. Each
// subsystem registers the openers of its windows; an entry whose window has no
// opener stays out of the menu.
namespace Janelas {

using Abridor = std::function<void(QWidget* parent)>;

void Registra(const QString& classe, Abridor abre);
bool Existe(const QString& classe);
// Opens the window (modally, through its opener); false when none is registered.
bool Abre(const QString& classe, QWidget* parent = nullptr);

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
