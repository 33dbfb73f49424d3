export interface FakeAnswer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  text: string;
}

export interface FakePellax {
  origin: string;
  port: number;
  caFile: string;
  request(method: string, pathname: string, options?: { body?: string; headers?: Record<string, string> }): Promise<FakeAnswer>;
  admin(what: string, body?: unknown): Promise<any>;
  stop(): Promise<void>;
}

export function startFakePellax(options?: { ttlSeconds?: number }): Promise<FakePellax>;
