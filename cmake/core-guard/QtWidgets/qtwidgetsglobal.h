#error "The core library links Qt Core only; widget headers belong in the GUI library."
