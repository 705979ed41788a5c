#pragma once
// stdFSelectColor: to be written.
