// Types for the street models, read by the asset checks.
export declare const streetPanes: { village: string; 'soft-clay': string };
export declare const streetRecipes: Record<string, (...args: unknown[]) => void>;
export declare function house(b: unknown, p: unknown, n: number, hd: boolean): void;
