#pragma once
#include <functional>

// SIGTERM, SIGHUP and SIGINT (a desktop logging out, a service stop) end the
// program through its own exit rather than the database library's handler,
// which would drop the connection and leave the program running without it.
namespace Sinais {

// Installs the handlers; the action runs on the main thread's event loop, once per
// signal received. Call after the first database connection (the library installs
// its own handlers when it first attaches). An empty action restores the defaults.
void AoTerminar(std::function<void()> acao);

// The program's action: the open dialogs close one after another, then the main
// window closes as "Sair" closes it; it ends the run after a few tries anyway.
void EncerraComoSair();

}  // namespace Sinais
