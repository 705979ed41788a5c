#pragma once
// stdFSysTray: to be written.
