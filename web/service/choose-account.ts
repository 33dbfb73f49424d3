// Which account the page runs on: decided once at boot from the address and whether the
// page runs inside the application.
import type { KeyValueStorage } from '../settings/storage';
import type { Account } from './account';
import type { Random } from './chance';
import { DemoAccount } from './demo-account';
import { invokeService, type ServiceInvoke } from './invoke-service';
import { ServiceClient } from './service-client';

export type AccountChoice =
  | { kind: 'demo'; memory: boolean }
  | { kind: 'service'; passive: boolean };

/** The self-test always runs on an in-memory demo; the application on the service; a browser on a stored demo. */
export function accountChoice(query: URLSearchParams, inApp: boolean): AccountChoice {
  if (query.has('selftest')) return { kind: 'demo', memory: true };
  if (inApp) return { kind: 'service', passive: query.has('mini') };
  return { kind: 'demo', memory: false };
}

export interface AccountMakers {
  storage: KeyValueStorage | null;
  random?: Random;
  /** How the service client reaches the host; the window's own bridge when absent. */
  invoke?: ServiceInvoke;
  /** Makes the service client in place of the usual one; passive in the small view. */
  serviceClient?: (passive: boolean) => Account;
}

export function chooseAccount(query: URLSearchParams, inApp: boolean, makers: AccountMakers): Account {
  const choice = accountChoice(query, inApp);
  if (choice.kind === 'service') {
    if (makers.serviceClient) return makers.serviceClient(choice.passive);
    return new ServiceClient(choice.passive, { invoke: makers.invoke ?? invokeService, storage: makers.storage });
  }
  return new DemoAccount(choice.memory, { storage: makers.storage, ...(makers.random ? { random: makers.random } : {}) });
}
