#pragma once
// stdFCalOpts: to be written.
