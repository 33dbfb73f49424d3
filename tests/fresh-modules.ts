// Runs before every test file that shares a worker process with others: the file loads the
// page's and the tests' modules afresh, as in a process of its own. Packages from
// node_modules stay loaded, which is what makes sharing cheap.
import { vi } from 'vitest';

vi.resetModules();
