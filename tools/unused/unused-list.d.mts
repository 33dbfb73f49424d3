// Types for the unused-code check's list logic, so the tests can read it.
export interface Finding { file: string; name: string; kind: string }
export interface Allowed { file: string; name: string; reason: string }
export function readAllowList(text: string): { entries: Allowed[]; faults: string[] };
export function findingsOf(report: { issues?: Array<Record<string, unknown>> }): Finding[];
export function compare(findings: Finding[], allowed: Allowed[]): { unexplained: Finding[]; stale: Allowed[] };
