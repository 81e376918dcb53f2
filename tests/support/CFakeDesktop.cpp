#include "support/CFakeDesktop.h"
