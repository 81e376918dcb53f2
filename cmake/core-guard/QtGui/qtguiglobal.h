#error "The core library links Qt Core only; GUI headers belong in the GUI library."
